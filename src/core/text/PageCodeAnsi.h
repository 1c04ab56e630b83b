// The ANSI code page of stored single-byte texts: Windows-1252, whatever the
// machine's own settings. Characters it cannot hold become '?'.
//
// Threads: safe from any thread.
#pragma once

#include <QByteArray>
#include <QString>

namespace ks {

QByteArray ChaineEnAnsi(const QString& ATexte);
QString AnsiEnChaine(const QByteArray& AOctets);
QString AnsiEnChaine(const char* AOctets, int32_t ATaille);

}  // namespace ks
