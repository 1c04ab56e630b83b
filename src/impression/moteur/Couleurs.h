// Colours of the screens: TColor values as the rows and the skins store them,
// the named colours, the system colours and their conversion to Qt.
//
// A TColor is 0x00BBGGRR (red in the low byte), or a system colour
// 0xFF0000nn whose index n names a role (button face, highlight...). System
// colours resolve through one fixed table of the platform's defaults, never
// through the machine's palette or Qt's, so a screen draws the same
// everywhere (the table is the SQL export's, model/sql/StructureSQL.h, so both
// give one colour for one index). clNone and clDefault are markers, not
// colours.
//
// Threads: values only.
#pragma once

#include <QColor>

#include "model/tables/ChampsTables.h"  // TColor and clBtnFace, which the rows use

namespace ks {

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The system colours (clBtnFace is the rows' own, model/tables/ChampsTables.h).
inline constexpr TColor clScrollBar = TColor(0xFF000000);
inline constexpr TColor clBackground = TColor(0xFF000001);
inline constexpr TColor clActiveCaption = TColor(0xFF000002);
inline constexpr TColor clInactiveCaption = TColor(0xFF000003);
inline constexpr TColor clMenu = TColor(0xFF000004);
inline constexpr TColor clWindow = TColor(0xFF000005);
inline constexpr TColor clWindowFrame = TColor(0xFF000006);
inline constexpr TColor clMenuText = TColor(0xFF000007);
inline constexpr TColor clWindowText = TColor(0xFF000008);
inline constexpr TColor clCaptionText = TColor(0xFF000009);
inline constexpr TColor clActiveBorder = TColor(0xFF00000A);
inline constexpr TColor clInactiveBorder = TColor(0xFF00000B);
inline constexpr TColor clAppWorkSpace = TColor(0xFF00000C);
inline constexpr TColor clHighlight = TColor(0xFF00000D);
inline constexpr TColor clHighlightText = TColor(0xFF00000E);
inline constexpr TColor clBtnShadow = TColor(0xFF000010);
inline constexpr TColor clGrayText = TColor(0xFF000011);
inline constexpr TColor clBtnText = TColor(0xFF000012);
inline constexpr TColor clInactiveCaptionText = TColor(0xFF000013);
inline constexpr TColor clBtnHighlight = TColor(0xFF000014);
inline constexpr TColor cl3DDkShadow = TColor(0xFF000015);
inline constexpr TColor cl3DLight = TColor(0xFF000016);
inline constexpr TColor clInfoText = TColor(0xFF000017);
inline constexpr TColor clInfoBk = TColor(0xFF000018);
inline constexpr TColor clHotLight = TColor(0xFF00001A);
inline constexpr TColor clGradientActiveCaption = TColor(0xFF00001B);
inline constexpr TColor clGradientInactiveCaption = TColor(0xFF00001C);
inline constexpr TColor clMenuHighlight = TColor(0xFF00001D);
inline constexpr TColor clMenuBar = TColor(0xFF00001E);

// True for a system colour (0xFF0000nn).
constexpr bool EstCouleurSysteme(TColor ACouleur) { return (uint32_t(ACouleur) & 0xFF000000u) == 0xFF000000u; }
// A system colour as its RGB value from the fixed table (0 for an index past
// it); any other value as it is.
TColor ColorToRGB(TColor ACouleur);
// ACouleur (system colours resolved) as an opaque Qt colour; its bits above
// the blue byte are ignored.
QColor CouleurQt(TColor ACouleur);
// The TColor of AQColor's red, green and blue (alpha ignored).
TColor CouleurDepuisQt(const QColor& ACouleur);

}  // namespace ks
