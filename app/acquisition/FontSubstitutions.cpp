/*
 * Points each of four spellings of the Windows Chinese UI font at one installed CJK family.
 */
#include "FontSubstitutions.h"

#include <QFont>
#include <QString>

void installFontSubstitutions() {
    for (const char* family :
         {"Microsoft YaHei", "Microsoft Yahei UI", "Microsoft YaHei UI", "微软雅黑"})
        QFont::insertSubstitution(QString::fromUtf8(family), "WenQuanYi Micro Hei");
}
