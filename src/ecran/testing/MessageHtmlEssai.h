// The formatted message the HTML drawing is measured and looked at with
// (the benchmark's and the layout test's contact sheet): about 20 KB, a
// heading, paragraphs with links and inline styles, an ordered list of 30
// items, an unordered list and a three-column table of 60 rows.
#pragma once

#include <QString>

namespace ks::test {

inline QString MessageHtmlEssai() {
  QString html = QStringLiteral("<h2>Emploi du temps de la semaine</h2>");
  for (int p = 0; p < 6; ++p)
    html += QStringLiteral(
                "<p>Le cours de <b>math&eacute;matiques</b> du groupe %1 est d&eacute;plac&eacute; en salle "
                "<span style=\"color:#A00000;font-weight:bold\">B%2</span>, voir "
                "<a href=\"https://exemple.fr/cours/%1\">le d&eacute;tail</a> ou "
                "<a href=\"#haut\">le haut de la page</a>. Les &eacute;l&egrave;ves apportent leur "
                "<i>cahier de textes</i>, la <span style=\"background-color:yellow\">calculatrice</span> "
                "et les documents distribu&eacute;s la semaine pass&eacute;e (chapitres 3, 4 et 5).</p>")
                .arg(p + 1)
                .arg(100 + p);
  html += QStringLiteral("<ol>");
  for (int i = 1; i <= 30; ++i)
    html += QStringLiteral("<li>S&eacute;ance %1 : exercices <b>%2</b> &agrave; %3, corrig&eacute;s en classe</li>")
                .arg(i)
                .arg(i * 2)
                .arg(i * 2 + 5);
  html += QStringLiteral("</ol><ul>");
  for (int i = 1; i <= 8; ++i)
    html += QStringLiteral("<li>Rappel %1 : rendre le devoir avant vendredi</li>").arg(i);
  html += QStringLiteral("</ul><table border=\"1\"><tr><th>Jour</th><th>Mati&egrave;re</th><th>Salle</th></tr>");
  static const char16_t* const cJours[] = {u"Lundi", u"Mardi", u"Mercredi", u"Jeudi", u"Vendredi"};
  for (int r = 0; r < 60; ++r)
    html += QStringLiteral("<tr><td>%1</td><td>Fran&ccedil;ais et litt&eacute;rature</td><td>A%2</td></tr>")
                .arg(QString::fromUtf16(cJours[r % 5]))
                .arg(200 + r);
  html += QStringLiteral("</table>");
  return html;
}

}  // namespace ks::test
