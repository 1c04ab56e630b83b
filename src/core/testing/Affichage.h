// How the tests print Qt values in their failure messages (included in
// every test file by the build).
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& ATexte, std::ostream* AFlux) { *AFlux << '"' << ATexte.toStdString() << '"'; }

inline void PrintTo(const QStringList& AListe, std::ostream* AFlux) {
  *AFlux << '{';
  for (qsizetype i = 0; i < AListe.size(); ++i) *AFlux << (i ? ", " : "") << '"' << AListe[i].toStdString() << '"';
  *AFlux << '}';
}
