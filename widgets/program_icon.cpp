/*
 * Keeps the icon as XPM text compiled into the program and turns it into a QImage, and from that
 * into a QIcon. The picture is parsed anew on each call, as neither function caches its result.
 * The image step works on pixel data alone, while the icon step goes through QPixmap and so needs
 * the GUI application object first.
 */
#include "widgets/program_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

// 32 x 32, at most 16 colours: a plot with a parabola that opens downwards and
// a marker on its top, the extremum that the program looks for.
const char* const kIconXpm[] = {"32 32 9 1",
                                ". c #C0C0C0",
                                "k c #000000",
                                "w c #FFFFFF",
                                "b c #000080",
                                "s c #808080",
                                "r c #FF0000",
                                "g c #008000",
                                "m c #800000",
                                "y c #FFFF00",
                                "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                "kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk",
                                "kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk",
                                "kwwwwbwwwwwwwwwwwwwwwwwwwwwwwwwk",
                                "kwwwbbbwwwwwwwwwwwwwwwwwwwwwwwwk",
                                "kwwwbbbwwwwwwwwwwwwwwwwwwwwwwwwk",
                                "kwwwwbwswswswswsmmmswswswswswwwk",
                                "kwwwwbwwwwwwwwwrmymrwwwwwwwwwwwk",
                                "kwwwwbwwwwwwwrrwmmmwrrwwwwwwwwwk",
                                "kwwwwbwwwwwwrrwwwgwwwrrwwwwwwwwk",
                                "kwwwwbwwwwwrrrwwwwwwwrrrwwwwwwwk",
                                "kwwwwbwswsrrrswswgwswsrrrswswwwk",
                                "kwwwwbwwwrrwwwwwwwwwwwwwrrwwwwwk",
                                "kwwwwbwwrrrwwwwwwgwwwwwwrrrwwwwk",
                                "kwwwwbwwrrwwwwwwwwwwwwwwwrrwwwwk",
                                "kwwwwbwrrwwwwwwwwgwwwwwwwwrrwwwk",
                                "kwwwwbrrrswswswswswswswswsrrrwwk",
                                "kwwwwbrrwwwwwwwwwgwwwwwwwwwrrwwk",
                                "kwwwwbrwwwwwwwwwwwwwwwwwwwwwrwwk",
                                "kwwwwbwwwwwwwwwwwgwwwwwwwwwwwwwk",
                                "kwwwwbwwwwwwwwwwwwwwwwwwwwwwwwwk",
                                "kwwwwbwswswswswswgwswswswswswwwk",
                                "kwwwwbwwwwwwwwwwwwwwwwwwwwwwwwwk",
                                "kwwwwbwwwwwwwwwwwgwwwwwwwwwwwwwk",
                                "kwwwwbwwwwwwwwwwwwwwwwwwwwwwwwwk",
                                "kwwwwbwwwwwwwwwwwgwwwwwwwwwwwwwk",
                                "kwwwwbwswswswswswswswswswswsbbwk",
                                "kwwbbbbbbbbbbbbbbbbbbbbbbbbbbbwk",
                                "kwwwwbwwwwwwwwwwwwwwwwwwwwwwbbwk",
                                "kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk",
                                "kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk",
                                "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"};

}  // namespace

// The XPM header "32 32 9 1" gives width, height, number of colours and characters per pixel, so
// nine colour lines follow it and then 32 rows of 32 characters. An edit to the picture has to
// keep these counts in step, and a character used in a row must have its colour line.
QImage ProgramIconImage() {
    return QImage(kIconXpm);
}

QIcon ProgramIcon() {
    // The icon holds this one 32 x 32 pixmap. QIcon scales down but not up, so asking it for 64 x
    // 64 still gives 32 x 32.
    return QIcon(QPixmap::fromImage(ProgramIconImage()));
}
