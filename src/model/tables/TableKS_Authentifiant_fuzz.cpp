// Fuzz target of the comparison of enciphered logins, fed blocks as a base
// file may hold them (damaged ones included): it never fails and answers a
// total order on the blocks of one run (reflexive, antisymmetric,
// transitive, its equality transitive too). The input is cut into blocks:
// a length byte (its low 4 bits: the length; its high bit: the block starts
// with the test cipher's marker, so that most such blocks decipher), then
// the bytes.
#include <vector>

#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/Fuzz.h"
#include "model/tables/TableKS_Authentifiant.h"

KS_FUZZ(TableKS_Authentifiant) {
  using namespace ks;
  test::TChiffreurValeursEssai chiffreur;
  std::vector<TypeLoginChiffre> logins;
  size_t k = 0;
  while (k < Taille && logins.size() < 12) {
    const uint8_t entete = Donnees[k++];
    const size_t longueur = std::min<size_t>(entete & 0x0F, Taille - k);
    TypeLoginChiffre login;
    if (entete & 0x80) login.FValeurChiffree.append(test::TChiffreurValeursEssai::Marqueur);
    login.FValeurChiffree.append(reinterpret_cast<const char*>(Donnees + k), qsizetype(longueur));
    k += longueur;
    logins.push_back(login);
  }
  auto signeLoginsFuzz = [](int32_t r) { return r < 0 ? -1 : r > 0 ? 1 : 0; };
  const size_t n = logins.size();
  std::vector<int> ordre(n * n);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) ordre[i * n + j] = signeLoginsFuzz(ComparerLoginsChiffres(&logins[i], &logins[j]));
  for (size_t i = 0; i < n; ++i) {
    KS_FUZZ_VERIFIER(ordre[i * n + i] == 0);
    for (size_t j = 0; j < n; ++j) {
      KS_FUZZ_VERIFIER(ordre[i * n + j] == -ordre[j * n + i]);
      for (size_t l = 0; l < n; ++l) {
        if (ordre[i * n + j] <= 0 && ordre[j * n + l] <= 0) KS_FUZZ_VERIFIER(ordre[i * n + l] <= 0);
        if (ordre[i * n + j] == 0 && ordre[j * n + l] == 0) KS_FUZZ_VERIFIER(ordre[i * n + l] == 0);
      }
    }
  }
}

KS_FUZZ_GRAINES(TableKS_Authentifiant) {
  using namespace ks;
  test::TChiffreurValeursEssai chiffreur;
  QByteArray graine;
  for (const char* clair : {"alice", "ALICE", "Émile", "emile", "zoé", ""}) {
    QByteArray bloc = test::TChiffreurValeursEssai::Bloc(QString::fromUtf8(clair)).mid(1);
    graine.append(char(0x80 | bloc.size()));
    graine.append(bloc);
  }
  Graines.append(graine);
  Graines.append(QByteArray("\x03\x01\x02\x03\x83\xFF\xFE\x00\x00\x81\x3B", 11));
}
