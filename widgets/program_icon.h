// The program's icon, 32 x 32 pixels in 16 colours.
#pragma once

class QIcon;
class QImage;

QImage ProgramIconImage();
QIcon ProgramIcon();
