#pragma once
// The faces every browser knows by name, and how this machine draws them.
#include <QStringList>

// The faces every browser knows by name. A page may use them whether or not
// the machine has them: drawing then takes the font system's stand-in, while
// the page keeps the name.
const QStringList& WebFaces();
// Makes every web face draw as text. A face this machine lacks is drawn by
// the font system's stand-in; where that stand-in writes no Latin text (a
// dingbat or symbol font), the face is drawn with the general sans-serif
// face instead. Runs once, before the first page is made or a face is drawn
// by name (it reads the font database, which the bare program window does
// not need); the page keeps the face's own name.
void InstallWebFaceStandIns();
