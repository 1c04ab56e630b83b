// A reversible cipher of the values for tests and benchmarks, installed
// while the object lives (the one installed before comes back after): a
// block is the marker byte 0xC5, then the UTF-8 bytes of the text each XORed
// with 0x5A. Different texts give different blocks; a block without the
// marker, or whose bytes are no valid UTF-8, does not decipher. It counts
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
  bool TryDechiffrerChaineAncienne(const QByteArray&, QString& AChaine) override {
    AChaine.clear();
    return false;
  }

  std::atomic<int64_t> Dechiffrements{0};

 private:
  IChiffreurValeurs* FPrecedent;
};

}  // namespace ks::test
