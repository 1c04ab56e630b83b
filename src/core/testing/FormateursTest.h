// Test helpers for formatters: a formatter over its own memory stream, an
// object written to and read from bytes whole, and the message of what a call
// raises.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/system/Stream.h"

namespace ks::test {

// A formatter TFormateur (UTF-8) over its own memory stream, freed with the bench.
template <class TFormateur>
struct Banc {
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TFormateur> possede = NouveauDetenu<TFormateur>(TypeEncodageFormateur::UTF8, true, flux);
  TFormateur* formateur = possede.get();
  // The bytes written, as upper-case hexadecimal pairs separated by blanks.
  QString Hexa() const {
    return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size())).toHex(' ').toUpper();
  }
  void Relire() { flux->SetPosition(0); }
  // Replaces the stream's bytes, the position at 0.
  void Charger(const QByteArray& octets) {
    flux->Clear();
    flux->Write(octets.constData(), int32_t(octets.size()));
    flux->SetPosition(0);
  }
  // The same from hexadecimal text ("09 00 00 00 41").
  void ChargerHexa(const char* hexa) { Charger(QByteArray::fromHex(hexa)); }
};

// The bytes of AObjet written whole (TFSTout) by a binary formatter (UTF-8).
template <class T>
QByteArray OctetsEcrits(T& AObjet) {
  auto* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  AObjet.Serialiser(f.get(), TFSTout::Class());
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

// Reads AOctets whole (TFSTout) into AObjet; false when the read raised.
template <class T>
bool LireOctets(T& AObjet, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  try {
    AObjet.Deserialiser(f.get(), TFSTout::Class());
  } catch (const Exception&) {
    return false;
  }
  return true;
}

// The message of the Exception F raises (its class name in AClasse), or
// "pas d'exception".
template <class F>
QString MessageDe(F&& f, QString* AClasse = nullptr) {
  try {
    f();
  } catch (const Exception& e) {
    if (AClasse) *AClasse = e.ClassName();
    return e.Message();
  }
  return "pas d'exception";
}

}  // namespace ks::test
