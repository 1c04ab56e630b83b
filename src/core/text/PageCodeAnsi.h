// The code pages of stored and exchanged single-byte texts, each through one
// converter per thread, opened on first use.
//
// The ANSI code page is Windows-1252, whatever the machine's own settings;
// the characters it cannot hold become '?'.
//
// Code pages 850 and US-ASCII: writing maps what the page lacks to its
// nearest form: accents dropped, ligatures and typographic signs spelt out
// ("œ" → "oe", "’" → "'", "…" → "..."), then '?' for what is left; the text
// is composed (NFC) first. Reading is exact for page 850; a byte above 127
// reads as '?' in US-ASCII.
//
// Threads: safe from any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ks {

QByteArray ChaineEnAnsi(const QString& ATexte);
QString AnsiEnChaine(const QByteArray& AOctets);
QString AnsiEnChaine(const char* AOctets, int32_t ATaille);

enum class TypePageCode : uint8_t { pcOem850, pcUsAscii };

QByteArray ChaineEnPageCode(const QString& ATexte, TypePageCode APage);
QString PageCodeEnChaine(const QByteArray& AOctets, TypePageCode APage);

}  // namespace ks
