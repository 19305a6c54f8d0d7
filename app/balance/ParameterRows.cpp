/*
 * Turns a balance analysis into named table rows through a table of member pointers, each with its
 * unit, formatting every figure in kFigures order.
 */
#include "ParameterRows.h"

#include <iterator>

#include "FigureFormat.h"

namespace {

struct Figure {
    const char* name;
    // Points to the AnalysisResults member that the row shows, read as results.*value.
    double AnalysisResults::*value;
    FigureUnit unit;
};

// Rows 2 and 3 hold the ellipse's full axis lengths, not the ranges along X and Y.
const Figure kFigures[] = {
    {"COP包络面积(平方毫米)", &AnalysisResults::ellipseArea, FigureUnit::SquareMillimetre},
    {"椭圆长轴(毫米)", &AnalysisResults::ellipseAxisA, FigureUnit::Millimetre},
    {"椭圆短轴(毫米)", &AnalysisResults::ellipseAxisB, FigureUnit::Millimetre},
    {"移动轨迹总长度(毫米)", &AnalysisResults::pathLength, FigureUnit::Millimetre},
    {"前后中心速度平均值(cm/s)", &AnalysisResults::meanSpeedY, FigureUnit::CentimetrePerSecond},
    {"左右中心速度平均值(cm/s)", &AnalysisResults::meanSpeedX, FigureUnit::CentimetrePerSecond},
    {"前后中心速度最大值(cm/s)", &AnalysisResults::maxSpeedY, FigureUnit::CentimetrePerSecond},
    {"左右中心速度最大值(cm/s)", &AnalysisResults::maxSpeedX, FigureUnit::CentimetrePerSecond},
};
// The first three entries of kFigures come from the ellipse and share its success or failure.
constexpr int kEllipseRows = 3;

}  // namespace

QString parameterTableHeading() { return QStringLiteral("足底压力中心参数(95%置信度)"); }
QString parameterNameHead() { return QStringLiteral("参数"); }
QString parameterValueHead() { return QStringLiteral("结果"); }

std::vector<ParameterRow> parameterRows(const BalanceAnalysis& analysis) {
    const EllipseOutcome& ellipse = analysis.ellipse;
    // Any outcome other than Computed shows the ellipse's own message, except NotEnoughData, which
    // gets a fixed text instead.
    const QString ellipseProblem = ellipse.status == EllipseStatus::NotEnoughData
                                       ? QStringLiteral("数据不足")
                                       : QString::fromStdString(ellipse.message);
    std::vector<ParameterRow> rows;
    for (int i = 0; i < static_cast<int>(std::size(kFigures)); ++i) {
        const Figure& figure = kFigures[i];
        // Rows from index 3 on always show a number, even when the ellipse failed.
        const bool unknown = i < kEllipseRows && ellipse.status != EllipseStatus::Computed;
        rows.push_back(
            {QString::fromUtf8(figure.name),
             unknown ? ellipseProblem : formatFigure(analysis.results.*figure.value, figure.unit)});
    }
    return rows;
}
