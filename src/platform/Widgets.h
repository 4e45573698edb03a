#pragma once
// Small helpers that map the core's plain layout values onto Qt widgets.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>

#include "common/DisplaySize.h"
#include "common/Geometry.h"

class QGroupBox;
class QWidget;

namespace yomi {

// 0xBBGGRR colour numbers to QColor.
inline QColor bgr(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// Twips to the nearest whole pixel (15 twips a pixel).
inline int px(int twips) { return twipsToPixels(twips); }
inline QRect pxRect(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }
inline QRect pxRect(const TwipRect& r) { return pxRect(r.left, r.top, r.width, r.height); }
// Places a widget at a client-relative rectangle in twips.
void placeTwips(QWidget* w, int left, int top, int width, int height);
QFont programFont(const char* family, double pointSize, bool bold = false);
// Sets a widget's foreground (text) colour.
void setTextColour(QWidget* w, const QColor& c);
void setBackColour(QWidget* w, const QColor& c);
// Draws a frame's border through the middle of its caption, where the layout
// tables expect it: the controls placed just under the caption then lie
// inside the border, which the platform style would draw below the caption.
void setCaptionOnBorder(QGroupBox* frame);

}  // namespace yomi
