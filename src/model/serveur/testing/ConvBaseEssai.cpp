// A conversion library for the compaction's tests, built once per letter
// (KS_CONVBASE_NOM). What it does is read at each call from the environment
// variable "KS_CONVBASE_<letter>": "accepte" (files of product 3, version
// 12.0.2.7: the converted file is "CONVERTI-<letter>:" then the file),
// "echoue" (accepts them, its conversion fails), anything else refuses. With
// KS_CONVBASE_SANS_EXPORT it accepts but lacks "Convertir".
#include <cstdint>
#include <cstdlib>
#include <cstring>

#define KS_CHAINE_(x) #x
#define KS_CHAINE(x) KS_CHAINE_(x)

namespace {

const char* ModeConvBase() {
  const char* mode = std::getenv("KS_CONVBASE_" KS_CHAINE(KS_CONVBASE_NOM));
  return mode ? mode : "";
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uint8_t VersionEstGeree(uint32_t AProduit, uint32_t AV1, uint32_t AV2,
                                                               uint32_t AV3, uint32_t AV4) {
  const bool version = AProduit == 3 && AV1 == 12 && AV2 == 0 && AV3 == 2 && AV4 == 7;
  return version && (std::strcmp(ModeConvBase(), "accepte") == 0 || std::strcmp(ModeConvBase(), "echoue") == 0);
}

#ifndef KS_CONVBASE_SANS_EXPORT
__attribute__((visibility("default"))) int32_t Convertir(const void* AOctets, int64_t ATaille, void** ASortie,
                                                         int32_t* ATailleSortie) {
  if (std::strcmp(ModeConvBase(), "accepte") != 0) return 0;
  static const char entete[] = "CONVERTI-" KS_CHAINE(KS_CONVBASE_NOM) ":";
  const int64_t taille = int64_t(sizeof entete - 1) + ATaille;
  auto* sortie = static_cast<char*>(std::malloc(std::size_t(taille)));
  std::memcpy(sortie, entete, sizeof entete - 1);
  std::memcpy(sortie + sizeof entete - 1, AOctets, std::size_t(ATaille));
  *ASortie = sortie;
  *ATailleSortie = int32_t(taille);
  return 1;
}
#endif

__attribute__((visibility("default"))) void LibererMemoire(void* ASortie) { std::free(ASortie); }

}  // extern "C"
