/*
 * Shows a PDF report in a multi-page view with its page count and a zoom picked from a combo box.
 * displayReports loads the new document, applies the combo's zoom, hands the document to the view
 * and only then deletes the one shown before, so document_ always names the document the view
 * shows and shownPageCount reads from it. Changing the combo's index sets the view's zoom again at
 * once.
 */
#include "DataRepots.h"

#include <QComboBox>
#include <QPdfDocument>
#include <QPdfView>

#include "ui_DataRepots.h"

DataRepots::DataRepots(QWidget* parent) : QWidget(parent), ui_(new Ui::DataRepots) {
    ui_->setupUi(this);
    connect(ui_->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DataRepots::sltComboBoxDeviceCurrentTextChanged);
}

DataRepots::~DataRepots() { delete ui_; }

void DataRepots::displayReports(QString filePath) {
    auto* document = new QPdfDocument(this);
    document->load(filePath);
    ui_->labelTotalPage->setText(QString::number(document->pageCount()));
    ui_->tabContext->setPageMode(QPdfView::MultiPage);
    // The zoom chosen in the combo box stays in force for the next report.
    ui_->tabContext->setZoomMode(QPdfView::CustomZoom);
    ui_->tabContext->setZoomFactor(chosenZoom());
    ui_->tabContext->setDocument(document);
    // The previous document is deleted only after the view has switched to the new one.
    delete document_;
    document_ = document;
    emit reportDisplayed(filePath);
}

int DataRepots::shownPageCount() const { return document_ ? document_->pageCount() : 0; }

double DataRepots::zoomFactor() const { return ui_->tabContext->zoomFactor(); }

// Any text other than the four listed, such as "100%", gives 1.0.
double DataRepots::chosenZoom() const {
    const QString text = ui_->comboBox->currentText();
    if (text == "90%") return 0.9;
    if (text == "80%") return 0.8;
    if (text == "70%") return 0.7;
    if (text == "60%") return 0.6;
    return 1.0;
}

// The index is ignored; the zoom is read back from the combo's text.
void DataRepots::sltComboBoxDeviceCurrentTextChanged(int) {
    ui_->tabContext->setZoomFactor(chosenZoom());
}
