// A reversible cipher of the values for tests and benchmarks, installed
// while the object lives (the one installed before comes back after): a
// block is the marker byte 0xC5, then the UTF-8 bytes of the text each XORed
// with 0x5A. Different texts give different blocks; a block without the
// marker, or whose bytes are no valid UTF-8, does not decipher. The older
// fixed-size form is made by BlocAncien and read back. It counts
// the blocks it deciphered. Only tests and benchmarks include this folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <atomic>

#include "core/serialisation/ValeursChiffrees.h"

namespace ks::test {

class TChiffreurValeursEssai final : public IChiffreurValeurs {
 public:
  static constexpr char Marqueur = char(0xC5);
  static constexpr char Masque = char(0x5A);

  TChiffreurValeursEssai() : FPrecedent(DefinirChiffreurValeurs(this)) {}
  ~TChiffreurValeursEssai() { DefinirChiffreurValeurs(FPrecedent); }
  TChiffreurValeursEssai(const TChiffreurValeursEssai&) = delete;
  TChiffreurValeursEssai& operator=(const TChiffreurValeursEssai&) = delete;

  // The block of a text, as ChiffrerChaine makes it.
  static QByteArray Bloc(const QString& AChaine) {
    QByteArray bloc = AChaine.toUtf8();
    for (char& c : bloc) c = char(c ^ Masque);
    bloc.prepend(Marqueur);
    return bloc;
  }

  void ChiffrerChaine(const QString& AChaine, QByteArray& ABloc) override { ABloc = Bloc(AChaine); }
  bool TryDechiffrerChaine(const QByteArray& ABloc, QString& AChaine) override {
    AChaine.clear();
    if (ABloc.isEmpty() || ABloc[0] != Marqueur) return false;
    QByteArray octets = ABloc.mid(1);
    for (char& c : octets) c = char(c ^ Masque);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(octets);
    if (utf8.hasError()) return false;
    ++Dechiffrements;
    AChaine = texte;
    return true;
  }
  // A block of the older fixed-size form (68 bytes for a login, 28 for a
  // password) as the test cipher makes it: four seed bytes, then the UTF-16
  // code units (least significant byte first) each byte XORed with 0x5A,
  // completed with NULs (masked too); a text too long is cut.
  static QByteArray BlocAncien(const QString& AChaine, int ATaille) {
    QByteArray bloc(ATaille, Masque);
    for (int i = 0; i < 4 && i < ATaille; ++i) bloc[i] = char(0x11 * (i + 1));
    for (int i = 0; i < AChaine.size() && 4 + 2 * i + 1 < ATaille; ++i) {
      const char16_t c = AChaine[i].unicode();
      bloc[4 + 2 * i] = char((c & 0xFF) ^ 0x5A);
      bloc[4 + 2 * i + 1] = char((c >> 8) ^ 0x5A);
    }
    return bloc;
  }
  // Reads the blocks BlocAncien makes, of 28 or 68 bytes, up to the first NUL.
  bool TryDechiffrerChaineAncienne(const QByteArray& ABloc, QString& AChaine) override {
    AChaine.clear();
    if (ABloc.size() != 28 && ABloc.size() != 68) return false;
    for (qsizetype i = 4; i + 1 < ABloc.size(); i += 2) {
      const char16_t c = char16_t(uint8_t(ABloc[i] ^ Masque) | (uint8_t(ABloc[i + 1] ^ Masque) << 8));
      if (c == 0) break;
      AChaine += QChar(c);
    }
    return true;
  }

  std::atomic<int64_t> Dechiffrements{0};

 private:
  IChiffreurValeurs* FPrecedent;
};

}  // namespace ks::test
