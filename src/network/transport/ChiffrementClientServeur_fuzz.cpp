// Fuzz target of the enciphered blocks a peer sends, read with a fixed key:
// the reader never reads past the block, refuses with a plain false or
// EExceptionChiffrement, and leaves the output untouched when it refuses.
// Anything accepted enciphers again into a block that reads the same bytes.
#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <memory>

#include "core/testing/Fuzz.h"
#include "network/transport/ChiffrementClientServeur.h"

KS_FUZZ(ChiffrementClientServeur) {
  using namespace ks;
  // A copy of exactly the input's size, so that a read past it is caught by
  // the sanitizers.
  std::unique_ptr<uint8_t[]> bloc(new uint8_t[Taille ? Taille : 1]);
  if (Taille) std::memcpy(bloc.get(), Donnees, Taille);
  const int32_t taille = int32_t(std::min<size_t>(Taille, 1 << 24));
  TChiffreurClientServeur chiffreur(QStringLiteral("clé de fuzz"));
  int32_t clair = -1;
  try {
    clair = TChiffreurClientServeur::TailleApresDechiffrement(bloc.get(), taille);
  } catch (const EExceptionChiffrement&) {
    return;
  }
  KS_FUZZ_VERIFIER(clair >= 0 && clair < taille);
  QByteArray sortie(clair, 'u');
  QByteArray fait;
  const bool bon = chiffreur.TryDechiffrer(bloc.get(), taille, fait);
  if (!chiffreur.TryDechiffrer(bloc.get(), taille, sortie.data(), clair)) {
    KS_FUZZ_VERIFIER(!bon && fait.isEmpty() && sortie == QByteArray(clair, 'u'));
    return;
  }
  KS_FUZZ_VERIFIER(bon && fait == sortie);
  QByteArray nouveau(TChiffreurClientServeur::TailleApresChiffrement(clair), '\0');
  chiffreur.Chiffrer(sortie.constData(), clair, nouveau.data(), int32_t(nouveau.size()));
  KS_FUZZ_VERIFIER(nouveau.size() == taille);
  QByteArray relu(clair, '\0');
  KS_FUZZ_VERIFIER(chiffreur.TryDechiffrer(nouveau.constData(), taille, relu.data(), clair) && relu == sortie);
}

KS_FUZZ_GRAINES(ChiffrementClientServeur) {
  using namespace ks;
  TChiffreurClientServeur chiffreur(QStringLiteral("clé de fuzz"));
  for (int n : {0, 1, 16, 100}) {
    const QByteArray clair(n, 'c');
    QByteArray bloc(TChiffreurClientServeur::TailleApresChiffrement(n), '\0');
    chiffreur.Chiffrer(clair.constData(), n, bloc.data(), int32_t(bloc.size()));
    Graines.append(bloc);
  }
}
