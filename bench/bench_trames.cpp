// The frame codec beside its floor, at 1 KiB, 1 MiB and 50 MiB of
// parameters (text-like bytes that deflate about threefold).
//
// Zipped: TEncodeurTrames::TrameMessage (header, pieces, deflate at the
// default level into the frame) against deflate of the same message bytes
// into a ready buffer; TDecodeurTrames::Decoder (the frame put into a
// connection buffer, cut out, inflated to its parameters) against inflate
// of the same data into a ready buffer. Enciphered: the same plus
// TrameChiffree / the deciphering, against deflate + MD5 + AES-128-CBC with
// EVP directly (and the reverse). Bytes per second are parameter bytes.
//
// BM_PicTrame200Mio: the peak of resident memory (VmHWM above the level
// before, after malloc_trim) while encoding, then decoding, one frame of
// 199 MiB of incompressible parameters (the largest that still fits 200 MiB
// once deflated); "Pic/Trame" is that peak over the frame's size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>
#include <vector>

#include "network/Network.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/Trames.h"

namespace ks::bench_trames {

// Pairs each codec measure with a floor measure: Encoder and Decoder drive the frame classes,
// while TPlancher does the same compressing and enciphering with bare zlib and EVP calls. Both
// sides take their bytes from ParametresBench, whose seed is fixed, and count parameter bytes
// only, so their rates compare directly. The AChiffree flag chooses between the zipped and the
// enciphered path. The memory benchmark stands apart: it encodes one big frame, then decodes that
// same frame, and reads the process's peak memory around each half.
const QString cCleBench = QStringLiteral("clé de session");

// Text-like bytes: words of a small alphabet, deflate about threefold.
QByteArray ParametresBench(int64_t ATaille) {
  QByteArray octets(qsizetype(ATaille), Qt::Uninitialized);
  uint32_t graine = 12345;
  for (qsizetype i = 0; i < octets.size(); ++i) {
    graine = graine * 1103515245u + 12345u;
    // Six bits give r from 0 to 63: the 10 values below 10 become spaces, the others letters from
    // a to t. For example r = 25 gives 25 % 20 = 5, the letter f.
    const uint32_t r = (graine >> 16) & 0x3F;
    octets[i] = r < 10 ? ' ' : char('a' + r % 20);
  }
  return octets;
}

// Builds the plain message that the floor compresses: the raw header bytes followed by the
// parameters. The int32_t cast holds for the sizes registered below, at most 50 MiB.
QByteArray MessageBench(const QByteArray& AParametres) {
  TypeEnteteMessage entete;
  entete.OrdreID = 0x42;
  entete.TailleParametres = int32_t(AParametres.size());
  return QByteArray(reinterpret_cast<const char*>(&entete), sizeof entete) + AParametres;
}

// Makes the input frame of Decoder, outside its timed loop.
QByteArray TrameBench(const QByteArray& AParametres, bool AChiffree) {
  TEncodeurTrames encodeur;
  std::vector<QByteArray> pieces{AParametres};
  const QByteArray trame = encodeur.TrameMessage(1, 0x42, {}, pieces);
  return AChiffree ? TrameChiffree(trame, cCleBench) : trame;
}

// The encoder lives across the iterations, so its construction is not timed; the enciphering, when
// asked for, is.
void Encoder(benchmark::State& AEtat, bool AChiffree) {
  const QByteArray parametres = ParametresBench(AEtat.range(0));
  TEncodeurTrames encodeur;
  for (auto _ : AEtat) {
    std::vector<QByteArray> pieces{parametres};  // shared, not copied
    QByteArray trame = encodeur.TrameMessage(1, 0x42, {}, pieces);
    if (AChiffree) trame = TrameChiffree(trame, cCleBench);
    benchmark::DoNotOptimize(trame.data());
  }
  AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * parametres.size());
}

void Decoder(benchmark::State& AEtat, bool AChiffree) {
  const QByteArray parametres = ParametresBench(AEtat.range(0));
  const QByteArray trame = TrameBench(parametres, AChiffree);
  TDecodeurTrames decodeur;
  TypeFormatFluxDonnees reception;
  // The reception format must match the way TrameBench made the frame, with the same key; left at
  // its default, it reads the zipped frame.
  if (AChiffree) {
    reception.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
    reception.Cle = cCleBench;
  }
  TBufferDynamique* buffer = TBufferDynamique::Create();
  for (auto _ : AEtat) {
    // Each iteration puts in one whole frame and decodes one, so the copy into the buffer is part
    // of the measured time.
    buffer->Put(trame.constData(), trame.size());
    const TypeTrameDecodee lue = decodeur.Decoder(*buffer, reception);
    // Checks the outcome and the parameter size, not the contents.
    if (lue.Issue != TypeIssueDecodage::ID_Message || lue.Parametres.size() != parametres.size())
      AEtat.SkipWithError("not decoded");
    benchmark::DoNotOptimize(lue.Parametres.constData());
  }
  buffer->ReleaseRef();
  AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * parametres.size());
}

void BM_EncoderZippe(benchmark::State& AEtat) { Encoder(AEtat, false); }
void BM_EncoderChiffre(benchmark::State& AEtat) { Encoder(AEtat, true); }
void BM_DecoderZippe(benchmark::State& AEtat) { Decoder(AEtat, false); }
void BM_DecoderChiffre(benchmark::State& AEtat) { Decoder(AEtat, true); }

// The floor: zlib, EVP AES-128-CBC and MD5 called directly on the same bytes.
struct TPlancher {
  // The zeroed streams leave zlib's allocator pointers null, which makes it use its own default
  // allocators.
  z_stream Deflate{};
  z_stream Inflate{};
  EVP_CIPHER_CTX* Ctx = EVP_CIPHER_CTX_new();
  // The algorithms are fetched once per object, so the timed calls do not pay for the lookup.
  EVP_MD* Md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  EVP_CIPHER* Aes = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
  // Chiffrer and Dechiffrer share this key and IV, so one undoes the other.
  const unsigned char Cle[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const unsigned char Iv[16] = {};
  // Both streams are initialised once; Comprimer and Decomprimer merely reset them, which keeps
  // the allocation of zlib's state out of the loops.
  TPlancher() {
    deflateInit(&Deflate, Z_DEFAULT_COMPRESSION);
    inflateInit(&Inflate);
  }
  ~TPlancher() {
    deflateEnd(&Deflate);
    inflateEnd(&Inflate);
    EVP_CIPHER_free(Aes);
    EVP_MD_free(Md5);
    EVP_CIPHER_CTX_free(Ctx);
  }
  // The size of ASortie is its capacity, and must reach deflateBound for the single Z_FINISH call
  // to complete. The result is the capacity minus the room left: 1000 bytes with 640 unused return
  // 360. ASortie itself is not shortened, so the caller must use the returned length.
  int64_t Comprimer(const QByteArray& AEntree, QByteArray& ASortie) {
    deflateReset(&Deflate);
    Deflate.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AEntree.constData()));
    Deflate.avail_in = uInt(AEntree.size());
    Deflate.next_out = reinterpret_cast<Bytef*>(ASortie.data());
    Deflate.avail_out = uInt(ASortie.size());
    deflate(&Deflate, Z_FINISH);
    return int64_t(ASortie.size()) - Deflate.avail_out;
  }
  // ASortie must already have the size of the whole message, since a single call has to inflate
  // everything.
  void Decomprimer(const char* AEntree, int64_t ATaille, QByteArray& ASortie) {
    inflateReset(&Inflate);
    Inflate.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AEntree));
    Inflate.avail_in = uInt(ATaille);
    Inflate.next_out = reinterpret_cast<Bytef*>(ASortie.data());
    Inflate.avail_out = uInt(ASortie.size());
    inflate(&Inflate, Z_FINISH);
  }
  // Digests the clear bytes, then enciphers them; the digest is computed for its cost and is not
  // written out. Padding adds 1 to 16 bytes, so AChiffre needs ATaille + 16: both 32 and 33 clear
  // bytes give 48.
  int Chiffrer(const char* AClair, int ATaille, unsigned char* AChiffre) {
    unsigned char empreinte[16];
    unsigned int n = 0;
    EVP_Digest(AClair, std::size_t(ATaille), empreinte, &n, Md5, nullptr);
    int n1 = 0, n2 = 0;
    // Initialising on every call restarts the chaining from Iv and lets one context serve both
    // directions.
    EVP_EncryptInit_ex2(Ctx, Aes, Cle, Iv, nullptr);
    EVP_EncryptUpdate(Ctx, AChiffre, &n1, reinterpret_cast<const unsigned char*>(AClair), ATaille);
    EVP_EncryptFinal_ex(Ctx, AChiffre + n1, &n2);
    return n1 + n2;
  }
  // Deciphers first, because the digest covers the clear bytes. The returned length excludes the
  // padding: 48 bytes made from 33 give n1 = 32 and n2 = 1, so 33.
  int Dechiffrer(const unsigned char* AChiffre, int ATaille, unsigned char* AClair) {
    int n1 = 0, n2 = 0;
    EVP_DecryptInit_ex2(Ctx, Aes, Cle, Iv, nullptr);
    EVP_DecryptUpdate(Ctx, AClair, &n1, AChiffre, ATaille);
    EVP_DecryptFinal_ex(Ctx, AClair + n1, &n2);
    unsigned char empreinte[16];
    unsigned int n = 0;
    EVP_Digest(AClair, std::size_t(n1 + n2), empreinte, &n, Md5, nullptr);
    return n1 + n2;
  }
};

void BM_PlancherEncoder(benchmark::State& AEtat, bool AChiffree) {
  const QByteArray message = MessageBench(ParametresBench(AEtat.range(0)));
  TPlancher plancher;
  // deflateBound reads the settings of the stream, so plancher must exist before this array is
  // sized.
  QByteArray comprime(qsizetype(deflateBound(&plancher.Deflate, uLong(message.size()))), Qt::Uninitialized);
  std::vector<unsigned char> chiffre(std::size_t(comprime.size()) + 16);
  for (auto _ : AEtat) {
    const int64_t taille = plancher.Comprimer(message, comprime);
    // Only the first taille bytes are compressed data; the array keeps its worst-case size.
    if (AChiffree) plancher.Chiffrer(comprime.constData(), int(taille), chiffre.data());
    benchmark::DoNotOptimize(comprime.data());
    benchmark::DoNotOptimize(chiffre.data());
  }
  // The header is subtracted to count the same bytes as Encoder does.
  AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * (message.size() - TailleEnteteMessage));
}

void BM_PlancherDecoder(benchmark::State& AEtat, bool AChiffree) {
  const QByteArray message = MessageBench(ParametresBench(AEtat.range(0)));
  TPlancher plancher;
  QByteArray comprime(qsizetype(deflateBound(&plancher.Deflate, uLong(message.size()))), Qt::Uninitialized);
  // Comprimer runs while the array still has its full bound; the resize then cuts it to the real
  // length, which the lines below rely on.
  comprime.resize(qsizetype(plancher.Comprimer(message, comprime)));
  std::vector<unsigned char> chiffre(std::size_t(comprime.size()) + 16), clair(std::size_t(comprime.size()) + 16);
  const int tailleChiffre = plancher.Chiffrer(comprime.constData(), int(comprime.size()), chiffre.data());
  QByteArray sortie(message.size(), Qt::Uninitialized);
  for (auto _ : AEtat) {
    if (AChiffree) {
      const int n = plancher.Dechiffrer(chiffre.data(), tailleChiffre, clair.data());
      plancher.Decomprimer(reinterpret_cast<const char*>(clair.data()), n, sortie);
    } else {
      plancher.Decomprimer(comprime.constData(), comprime.size(), sortie);
    }
    benchmark::DoNotOptimize(sortie.data());
  }
  AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * (message.size() - TailleEnteteMessage));
}

void BM_PlancherEncoderZippe(benchmark::State& AEtat) { BM_PlancherEncoder(AEtat, false); }
void BM_PlancherEncoderChiffre(benchmark::State& AEtat) { BM_PlancherEncoder(AEtat, true); }
void BM_PlancherDecoderZippe(benchmark::State& AEtat) { BM_PlancherDecoder(AEtat, false); }
void BM_PlancherDecoderChiffre(benchmark::State& AEtat) { BM_PlancherDecoder(AEtat, true); }

// Starts with an arrow because it continues the expression that BENCHMARK leaves open. The
// arguments are byte counts, read back through range(0).
#define KS_TAILLES_BENCH_TRAMES ->Arg(1024)->Arg(1 << 20)->Arg(50 << 20)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_EncoderZippe) KS_TAILLES_BENCH_TRAMES;
BENCHMARK(BM_PlancherEncoderZippe) KS_TAILLES_BENCH_TRAMES;
BENCHMARK(BM_DecoderZippe) KS_TAILLES_BENCH_TRAMES;
BENCHMARK(BM_PlancherDecoderZippe) KS_TAILLES_BENCH_TRAMES;
BENCHMARK(BM_EncoderChiffre) KS_TAILLES_BENCH_TRAMES;
BENCHMARK(BM_PlancherEncoderChiffre) KS_TAILLES_BENCH_TRAMES;
BENCHMARK(BM_DecoderChiffre) KS_TAILLES_BENCH_TRAMES;
BENCHMARK(BM_PlancherDecoderChiffre) KS_TAILLES_BENCH_TRAMES;

// Resident memory (kB) from /proc/self/status: "VmRSS:" or "VmHWM:".
int64_t MemoireKoTrames(const char* AChamp) {
  QFile statut(QStringLiteral("/proc/self/status"));
  if (!statut.open(QIODevice::ReadOnly)) return 0;
  // AChamp includes the colon. From "VmRSS:", a tab and "123456 kB", the cut drops the name and
  // the tab, and the first word gives 123456.
  for (const QByteArray& ligne : statut.readAll().split('\n'))
    if (ligne.startsWith(AChamp)) return ligne.mid(qsizetype(qstrlen(AChamp)) + 1).simplified().split(' ')[0].toLongLong();
  return 0;
}

// The peak of resident memory above the level at its making.
struct TPicMemoireTrames {
  // In kB, as the status file gives it; PicOctets converts the difference to bytes.
  int64_t Depart = 0;
  TPicMemoireTrames() {
    ::malloc_trim(0);
    // Writing 5 here makes Linux lower VmHWM to the current resident size. Without it, the peak of
    // an earlier phase would still show. It must precede the reading of Depart.
    QFile effacer(QStringLiteral("/proc/self/clear_refs"));
    if (effacer.open(QIODevice::WriteOnly)) effacer.write("5");
    Depart = MemoireKoTrames("VmRSS:");
  }
  int64_t PicOctets() const { return (MemoireKoTrames("VmHWM:") - Depart) * 1024; }
};

void BM_PicTrame200Mio(benchmark::State& AEtat) {
  const bool chiffree = AEtat.range(0) != 0;
  int64_t picEncodage = 0, picDecodage = 0, tailleTrame = 0;
  for (auto _ : AEtat) {
    // Declared outside the inner block, so the frame outlives the parameters and the encoder,
    // which are freed before decoding is measured.
    QByteArray trame;
    {
      QByteArray parametres(199 << 20, Qt::Uninitialized);
      uint64_t x = 88172645463325252ull;
      for (qsizetype i = 0; i + 8 <= parametres.size(); i += 8) {  // incompressible
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        std::memcpy(parametres.data() + i, &x, 8);
      }
      std::vector<QByteArray> pieces;
      pieces.push_back(std::move(parametres));
      parametres = QByteArray();
      // Made once the parameters are resident, so they belong to the starting level and not to the
      // peak.
      const TPicMemoireTrames pic;
      TEncodeurTrames encodeur;
      trame = encodeur.TrameMessage(1, 0x42, {}, pieces);
      if (chiffree) trame = TrameChiffree(trame, cCleBench);
      picEncodage = pic.PicOctets();
    }
    // Taken before the frame is emptied below, as the ratios divide by it.
    tailleTrame = trame.size();
    TBufferDynamique* buffer = TBufferDynamique::Create();
    buffer->Put(trame.constData(), trame.size());
    trame = QByteArray();  // as a connection holds it: in its input buffer only
    TypeFormatFluxDonnees reception;
    if (chiffree) {
      reception.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
      reception.Cle = cCleBench;
    }
    // The frame already sits in the buffer, so this peak shows what decoding adds to it.
    const TPicMemoireTrames pic;
    TDecodeurTrames decodeur;
    TypeTrameDecodee lue = decodeur.Decoder(*buffer, reception);
    if (lue.Issue != TypeIssueDecodage::ID_Message) AEtat.SkipWithError("not decoded");
    picDecodage = pic.PicOctets();
    buffer->ReleaseRef();
  }
  // Decimal megabytes: the 199 MiB of parameters would read as about 208.7.
  AEtat.counters["TrameMo"] = double(tailleTrame) / 1e6;
  AEtat.counters["PicEncodageMo"] = double(picEncodage) / 1e6;
  AEtat.counters["PicDecodageMo"] = double(picDecodage) / 1e6;
  AEtat.counters["PicEncodage/Trame"] = double(picEncodage) / double(tailleTrame);
  AEtat.counters["PicDecodage/Trame"] = double(picDecodage) / double(tailleTrame);
}
BENCHMARK(BM_PicTrame200Mio)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace ks::bench_trames

// The network layer is initialised before the first benchmark and finalised after the last.
int main(int argc, char** argv) {
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::FinaliserNetwork();
  return 0;
}
