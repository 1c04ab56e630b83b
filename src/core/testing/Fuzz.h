// Fuzz targets: each reader of outside bytes has one, beside its tests
// (Foo_fuzz.cpp), which feeds it any bytes and checks more than "no crash":
// what it reads writes back to bytes that read and write again the same, and
// an input it refuses leaves its target as it was.
//
//   KS_FUZZ(Nom) { ... Donnees (const uint8_t*), Taille (size_t) ... }
//   KS_FUZZ_GRAINES(Nom) { ... Graines.append(bytes written by our writers) ... }
//
// Nom is the file's name without "_fuzz". A target is built two ways:
//  - in the fuzz preset, alone with libFuzzer (fuzz_<Nom>); with KS_FUZZ_GRAINES
//    set to a folder, it first writes its seeds there (./ks fuzz does);
//  - in every test build, into the library's replay program, which ctest runs
//    over the seeds and over the committed inputs that once failed
//    (fuzz/<Nom>/ beside the target).
// A broken check aborts, which both libFuzzer and ctest report.
#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ks::fuzz {

using TGraines = QList<QByteArray>;

[[noreturn]] inline void Echec(const char* AFichier, int ALigne, const char* ACondition) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", AFichier, ALigne, ACondition);
  std::abort();
}

inline QByteArray Octets(const uint8_t* ADonnees, size_t ATaille) {
  return QByteArray(reinterpret_cast<const char*>(ADonnees), qsizetype(ATaille));
}

// Initialises the library under test once (the fuzz programs' own start).
void InitialiserUneFois();

}  // namespace ks::fuzz

#define KS_FUZZ_VERIFIER(Condition_) \
  ((Condition_) ? (void)0 : ::ks::fuzz::Echec(__FILE__, __LINE__, #Condition_))

#ifdef KS_FUZZ_LIBFUZZER
#define KS_FUZZ_POINTS_ENTREE_(Nom_)                                                       \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                                    \
    ::ks::fuzz::InitialiserUneFois();                                                      \
    ::ks::fuzz::EcrireGraines(&KsFuzzGraines_##Nom_);                                     \
    return 0;                                                                              \
  }                                                                                        \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ADonnees, size_t ATaille) {         \
    KsFuzzCible_##Nom_(ADonnees, ATaille);                                                 \
    return 0;                                                                              \
  }
namespace ks::fuzz {
// With KS_FUZZ_GRAINES naming a folder, writes the seeds there.
void EcrireGraines(void (*AGraines)(TGraines&));
}  // namespace ks::fuzz
#else
#define KS_FUZZ_POINTS_ENTREE_(Nom_)
#endif

#define KS_FUZZ_GRAINES(Nom_) void KsFuzzGraines_##Nom_([[maybe_unused]] ::ks::fuzz::TGraines& Graines)

#define KS_FUZZ(Nom_)                                                                       \
  void KsFuzzCible_##Nom_(const uint8_t* Donnees, size_t Taille);                           \
  KS_FUZZ_GRAINES(Nom_);                                                                    \
  KS_FUZZ_POINTS_ENTREE_(Nom_)                                                              \
  void KsFuzzCible_##Nom_([[maybe_unused]] const uint8_t* Donnees, [[maybe_unused]] size_t Taille)
