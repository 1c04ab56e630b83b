// The client/server cipher and the black-list's authorisation, each beside
// its floor.
//
// Cipher: TChiffreurClientServeur enciphers and deciphers blocks of 1 KiB
// and 1 MiB (a fresh vector, the MD5 digest of the clear bytes, AES-128-CBC
// with padding; deciphering checks the digest). The floor does the same
// AES-128-CBC and MD5 work with EVP directly on one reused context, with no
// header, copy or check. Bytes per second are clear bytes.
//
// Black-list: AutoriserEvenement of an address among 1,000 counted rows with
// 200 ranges of each of the consulted privileges, beside a lookup of the same
// address text in a std::unordered_map of 1,000 entries.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <QHash>
#include <QString>
#include <unordered_map>
#include <vector>

#include "network/Network.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/transport/ChiffrementClientServeur.h"

namespace ks::bench_chiffrement {

QByteArray ClairBench(int ATaille) {
  QByteArray clair(ATaille, Qt::Uninitialized);
  for (int i = 0; i < ATaille; ++i) clair[i] = char(i * 31 + 7);
  return clair;
}

void BM_ChiffrerClientServeur(benchmark::State& AEtat) {
  const int taille = int(AEtat.range(0));
  const QByteArray clair = ClairBench(taille);
  TChiffreurClientServeur chiffreur(QStringLiteral("clé de session"));
  QByteArray bloc(TChiffreurClientServeur::TailleApresChiffrement(taille), '\0');
  for (auto _ : AEtat) {
    chiffreur.Chiffrer(clair.constData(), taille, bloc.data(), int32_t(bloc.size()));
    benchmark::DoNotOptimize(bloc.data());
  }
  AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * taille);
}
BENCHMARK(BM_ChiffrerClientServeur)->Arg(1024)->Arg(1 << 20);

void BM_DechiffrerClientServeur(benchmark::State& AEtat) {
  const int taille = int(AEtat.range(0));
  const QByteArray clair = ClairBench(taille);
  TChiffreurClientServeur chiffreur(QStringLiteral("clé de session"));
  QByteArray bloc(TChiffreurClientServeur::TailleApresChiffrement(taille), '\0');
  chiffreur.Chiffrer(clair.constData(), taille, bloc.data(), int32_t(bloc.size()));
  QByteArray sortie(taille, '\0');
  for (auto _ : AEtat) {
    if (!chiffreur.TryDechiffrer(bloc.constData(), int32_t(bloc.size()), sortie.data(), taille))
      AEtat.SkipWithError("refused");
    benchmark::DoNotOptimize(sortie.data());
  }
  AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * taille);
}
BENCHMARK(BM_DechiffrerClientServeur)->Arg(1024)->Arg(1 << 20);

// The floor: MD5 of the clear bytes and AES-128-CBC of them, EVP directly.
void PlancherEVP(benchmark::State& AEtat, bool AChiffrer) {
  const int taille = int(AEtat.range(0));
  const QByteArray clair = ClairBench(taille);
  const unsigned char cle[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const unsigned char iv[16] = {};
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
  std::vector<unsigned char> chiffre(std::size_t(taille) + 16), sortie(std::size_t(taille) + 16);
  int n1 = 0, n2 = 0;
  EVP_EncryptInit_ex2(ctx, aes, cle, iv, nullptr);
  EVP_EncryptUpdate(ctx, chiffre.data(), &n1, reinterpret_cast<const unsigned char*>(clair.constData()), taille);
  EVP_EncryptFinal_ex(ctx, chiffre.data() + n1, &n2);
  const int tailleChiffre = n1 + n2;
  unsigned char empreinte[16];
  unsigned int n = 0;
  for (auto _ : AEtat) {
    if (AChiffrer) {
      EVP_Digest(clair.constData(), std::size_t(taille), empreinte, &n, md5, nullptr);
      EVP_EncryptInit_ex2(ctx, aes, cle, iv, nullptr);
      EVP_EncryptUpdate(ctx, chiffre.data(), &n1, reinterpret_cast<const unsigned char*>(clair.constData()), taille);
      EVP_EncryptFinal_ex(ctx, chiffre.data() + n1, &n2);
    } else {
      EVP_DecryptInit_ex2(ctx, aes, cle, iv, nullptr);
      EVP_DecryptUpdate(ctx, sortie.data(), &n1, chiffre.data(), tailleChiffre);
      EVP_DecryptFinal_ex(ctx, sortie.data() + n1, &n2);
      EVP_Digest(sortie.data(), std::size_t(n1 + n2), empreinte, &n, md5, nullptr);
    }
    benchmark::DoNotOptimize(empreinte);
  }
  AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * taille);
  EVP_CIPHER_free(aes);
  EVP_MD_free(md5);
  EVP_CIPHER_CTX_free(ctx);
}
void BM_PlancherChiffrerEVP(benchmark::State& AEtat) { PlancherEVP(AEtat, true); }
void BM_PlancherDechiffrerEVP(benchmark::State& AEtat) { PlancherEVP(AEtat, false); }
BENCHMARK(BM_PlancherChiffrerEVP)->Arg(1024)->Arg(1 << 20);
BENCHMARK(BM_PlancherDechiffrerEVP)->Arg(1024)->Arg(1 << 20);

QString AdresseBench(int i) { return QStringLiteral("10.%1.%2.%3").arg(i / 65536).arg((i / 256) % 256).arg(i % 256); }

void BM_AutoriserEvenement(benchmark::State& AEtat) {
  TClassBlackListageClientServeur liste;
  liste.FLimiteNombreEnregistrementBlackList = 2000;
  liste.SetLimiteBlackListage(TypeGenreEntiteABlacklister::EntiteIP, 1000);
  liste.SetDelaiOubli(365.0);  // nothing is forgotten during the run
  liste.DeclarerEvenement(QStringLiteral("Login"), {.Machine = false, .Ip = true, .Malus = 1, .Bonus = 1});
  for (int i = 0; i < 1000; ++i)
    liste.EnregistrerResultatEvenement(QStringLiteral("Login"), AdresseBench(i * 37), {}, true, {});
  for (int i = 0; i < 200; ++i) {
    liste.AutorisationPlageIP(QStringLiteral("192.168.%1.10").arg(i), QStringLiteral("192.168.%1.20").arg(i),
                              PrivilegeIPAdressePrivilegiee);
    liste.AutorisationPlageIP(QStringLiteral("172.16.%1.10").arg(i), QStringLiteral("172.16.%1.20").arg(i),
                              PrivilegeIPAdresseInterdite);
  }
  const QString adresse = AdresseBench(500 * 37);
  TDateTime delai;
  for (auto _ : AEtat) benchmark::DoNotOptimize(liste.AutoriserEvenement(adresse, QString(), delai));
}
BENCHMARK(BM_AutoriserEvenement);

struct HacheQStringBench {
  std::size_t operator()(const QString& A) const { return qHash(A); }
};

void BM_PlancherUnorderedMap(benchmark::State& AEtat) {
  std::unordered_map<QString, int, HacheQStringBench> table;
  for (int i = 0; i < 1000; ++i) table.emplace(AdresseBench(i * 37), i);
  const QString adresse = AdresseBench(500 * 37);
  for (auto _ : AEtat) benchmark::DoNotOptimize(table.find(adresse));
}
BENCHMARK(BM_PlancherUnorderedMap);

}  // namespace ks::bench_chiffrement

int main(int argc, char** argv) {
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::FinaliserNetwork();
  return 0;
}
