/*
 * Scrambles values by XOR with a keystream derived from a seed stored in front of them, and reads
 * them back. ChiffrerOctets pads the bytes and calls Brouiller, and TryDechiffrerOctets calls the
 * same Brouiller and then checks the padding; the string functions wrap these two with UTF-8
 * conversion. The V1 functions read the fixed-size form, which has no padding to check.
 * TChiffreurQuarn offers both forms through the IChiffreurValeurs interface. Any change to the
 * generator's constants or order of steps makes existing blocks unreadable.
 */
#include "network/transport/ChiffrementQuarn.h"

#include <openssl/crypto.h>

#include <array>
#include <cstring>

#include "core/objects/Exception.h"
#include "core/system/Hexa.h"
#include "core/text/ChainesAleatoires.h"
#include "core/text/Collation.h"
#include "core/text/PageCodeAnsi.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(ChiffrementQuarn, TailleImpaire, "La mémoire tampon de chiffrement doit être de taille paire")

namespace {

// The keystream generator of the scrambler. Four 16-bit registers are mixed
// with every key byte and stepped as a xorshift; a table of 64 words is
// filled from them; each keystream word is taken from the slot that a second
// register chain chooses, and that slot is refilled.
class TGenerateurQuarn {
 public:
  TGenerateurQuarn(const uint8_t* AClef, int32_t ATailleClef) {
    // Registers are updated in place, so register 3 mixes in register 0 as already changed for
    // this key byte. An empty key leaves the starting constants.
    for (int32_t k = 0; k < ATailleClef; ++k)
      for (int i = 0; i < 4; ++i)
        FRegistres[i] = uint16_t(Rotation(uint16_t(FRegistres[i] ^ (AClef[k] + 0x3D * i)), 5) +
                                 FRegistres[(i + 1) & 3] * 0x9D);
    // From an all-zero state the xorshift would yield zeros for ever.
    if ((FRegistres[0] | FRegistres[1] | FRegistres[2] | FRegistres[3]) == 0) FRegistres[0] = 1;
    // These sixteen words are discarded, then the table and FChoix are filled; the order decides
    // the keystream.
    for (int i = 0; i < 16; ++i) Etape();
    for (uint16_t& mot : FTable) mot = Etape();
    FChoix = Etape();
  }

  uint16_t Suivant() {
    // The mask works as a modulo because the table size is a power of two: 0x1234 & 63 gives slot
    // 52.
    const unsigned place = FChoix & (TailleTable - 1);
    const uint16_t mot = FTable[place];
    FTable[place] = Etape();
    FChoix = uint16_t(Rotation(uint16_t(FChoix ^ mot), 7) + 0x6D2B);
    return mot;
  }

  // Every member is stored inline, so wiping the object itself covers the registers, the table and
  // FChoix, from which the keystream could be continued.
  ~TGenerateurQuarn() { OPENSSL_cleanse(this, sizeof *this); }

 private:
  static constexpr unsigned TailleTable = 64;
  // ADecalage must be 1 to 15. Rotating 0x8001 by 5 gives 0x0020 | 0x0010 = 0x0030; the cast drops
  // the bits above 16.
  static uint16_t Rotation(uint16_t AMot, int ADecalage) {
    return uint16_t(AMot << ADecalage | AMot >> (16 - ADecalage));
  }
  // xorshift over the four registers (period 2^64 − 1 from a non-zero state).
  uint16_t Etape() {
    uint16_t t = uint16_t(FRegistres[0] ^ (FRegistres[0] << 5));
    FRegistres[0] = FRegistres[1];
    FRegistres[1] = FRegistres[2];
    FRegistres[2] = FRegistres[3];
    FRegistres[3] = uint16_t(FRegistres[3] ^ (FRegistres[3] >> 1) ^ t ^ (t >> 3));
    return FRegistres[3];
  }

  uint16_t FRegistres[4] = {0x9E37, 0x79B9, 0x7F4A, 0x7C15};
  std::array<uint16_t, TailleTable> FTable{};
  uint16_t FChoix = 0;
};

// Padding of the area: the text length rounded up past the next multiple of 16.
int32_t TailleZoneQuarn(int32_t ALongueur) { return (ALongueur | 15) + 1; }

}  // namespace

void Brouiller(const void* ASource, void* ADestination, int32_t ATaille, int32_t ATailleClef, const void* AClef) {
  // An even size also keeps the i + 1 accesses below inside both buffers.
  if (ATaille % 2 != 0) throw ERangeError(ChiffrementQuarn_RS_TailleImpaire());
  TGenerateurQuarn generateur(static_cast<const uint8_t*>(AClef), ATailleClef);
  const auto* source = static_cast<const uint8_t*>(ASource);
  auto* destination = static_cast<uint8_t*>(ADestination);
  for (int32_t i = 0; i < ATaille; i += 2) {
    const uint16_t mot = generateur.Suivant();
    destination[i] = uint8_t(source[i] ^ (mot & 0xFF));
    destination[i + 1] = uint8_t(source[i + 1] ^ (mot >> 8));
  }
}

uint32_t NouvelleGraine() {
  uint32_t graine = 0;
  OctetsAleatoires(&graine, sizeof graine);
  return graine;
}

void PermutationAleatoire(int32_t ANombre, std::vector<int32_t>& APermutation) {
  APermutation.clear();
  if (ANombre <= 0) return;
  std::vector<int32_t> restants(static_cast<std::size_t>(ANombre));
  for (int32_t i = 0; i < ANombre; ++i) restants[std::size_t(i)] = i;
  APermutation.reserve(std::size_t(ANombre));
  // Each one drawn among those not drawn yet.
  while (!restants.empty()) {
    // With four integers and k = 1, 1 is output, 3 moves into its slot and 0, 3, 2 remain. Filling
    // the gap from the end avoids shifting the rest, whose order does not matter to a random draw.
    const std::size_t k = std::size_t(EntierAleatoire(int32_t(restants.size())));
    APermutation.push_back(restants[k]);
    restants[k] = restants.back();
    restants.pop_back();
  }
}

void ChiffrerOctets(const QByteArray& AOctets, QByteArray& ABloc) {
  const int32_t longueur = int32_t(AOctets.size());
  // Six bytes give an area of 16 with ten bytes of value 10, so a block of 20. Sixteen bytes give
  // an area of 32, so padding is present even on an exact multiple.
  const int32_t zone = TailleZoneQuarn(longueur);
  QByteArray bloc(TailleGraineQuarn + zone, Qt::Uninitialized);
  auto* octets = reinterpret_cast<uint8_t*>(bloc.data());
  const uint32_t graine = NouvelleGraine();
  // The stored seed bytes themselves serve as the key, so the reader can pass them on without
  // rebuilding the integer.
  for (int i = 0; i < TailleGraineQuarn; ++i) octets[i] = uint8_t(graine >> (8 * i));
  if (longueur) std::memcpy(octets + TailleGraineQuarn, AOctets.constData(), std::size_t(longueur));
  std::memset(octets + TailleGraineQuarn + longueur, zone - longueur, std::size_t(zone - longueur));
  // Scrambled in place: the clear bytes copied above do not outlive this line.
  Brouiller(octets + TailleGraineQuarn, octets + TailleGraineQuarn, zone, TailleGraineQuarn, octets);
  ABloc = bloc;
}

void ChiffrerChaine(const QString& AChaine, QByteArray& ABloc) {
  QByteArray utf8 = AChaine.toUtf8();
  ChiffrerOctets(utf8, ABloc);
  EffacerOctetsClairs(utf8);
}

bool TryDechiffrerOctets(const QByteArray& ABloc, QByteArray& AOctets) {
  // Emptied first so that every refusal below leaves no old value behind. ABloc and AOctets must
  // therefore be different objects.
  EffacerOctetsClairs(AOctets);
  const qsizetype zone = ABloc.size() - TailleGraineQuarn;
  // A positive area makes the read of its last byte valid, and the upper bound allows the
  // conversion to Brouiller's 32-bit size.
  if (zone <= 0 || zone % 16 != 0 || zone > INT32_MAX) return false;
  QByteArray clair(zone, Qt::Uninitialized);
  const auto* bloc = reinterpret_cast<const uint8_t*>(ABloc.constData());
  Brouiller(bloc + TailleGraineQuarn, clair.data(), int32_t(zone), TailleGraineQuarn, bloc);
  const auto* octets = reinterpret_cast<const uint8_t*>(clair.constData());
  const int n = octets[zone - 1];
  // Must be settled before the loop reads anything: a last byte of 200 in an area of 16 would
  // start it at index -183, and valide, tested first, prevents that read.
  bool valide = n >= 1 && n <= 16 && n <= zone;
  // The padding from its second byte to its second-last holds n (the last is n itself).
  for (qsizetype i = zone - n + 1; valide && i < zone - 1; ++i) valide = octets[i] == n;
  if (!valide) {
    EffacerOctetsClairs(clair);
    return false;
  }
  // Done before truncate, which shortens the array but leaves the bytes beyond its new end in
  // storage.
  OPENSSL_cleanse(clair.data() + (zone - n), std::size_t(n));
  clair.truncate(zone - n);
  AOctets = clair;
  return true;
}

bool TryDechiffrerChaine(const QByteArray& ABloc, QString& AChaine) {
  EffacerTexteClair(AChaine);
  QByteArray octets;
  if (!TryDechiffrerOctets(ABloc, octets)) return false;
  // Invalid UTF-8 is not a failure: fromUtf8 puts replacement characters in its place and the
  // answer stays true.
  AChaine = QString::fromUtf8(octets);
  EffacerOctetsClairs(octets);
  return true;
}

QByteArray DechiffrerOctets(const QByteArray& ABloc) {
  QByteArray octets;
  if (!TryDechiffrerOctets(ABloc, octets)) throw Exception(ValeursChiffrees_RS_ErreurDechiffrement());
  return octets;
}

QString DechiffrerChaine(const QByteArray& ABloc) {
  QString texte;
  if (!TryDechiffrerChaine(ABloc, texte)) throw Exception(ValeursChiffrees_RS_ErreurDechiffrement());
  return texte;
}

// True means only that the sizes fit: this form carries nothing that tells a wrong block from a
// good one.
bool DechiffrerTamponV1(const void* ABloc, int32_t ATaille, void* ADestination, int32_t ATailleDestination) {
  const int32_t zone = ATaille - TailleGraineQuarn;
  if (zone < 2 || zone % 2 != 0 || ATailleDestination < zone) return false;
  const auto* bloc = static_cast<const uint8_t*>(ABloc);
  Brouiller(bloc + TailleGraineQuarn, ADestination, zone, TailleGraineQuarn, bloc);
  return true;
}

bool DechiffrerChaineV1(const void* ABloc, int32_t ATaille, QString& AChaine) {
  EffacerTexteClair(AChaine);
  if (ATaille != TailleMotDePasseV1 && ATaille != TailleLoginV1) return false;
  const int32_t zone = ATaille - TailleGraineQuarn;
  // Sized for the larger form, 32 characters; a password block of 28 bytes fills only 12 of them.
  char16_t caracteres[(TailleLoginV1 - TailleGraineQuarn) / 2];
  // The result can be ignored: the area is 24 or 64 bytes here, even and equal to the destination
  // size passed.
  DechiffrerTamponV1(ABloc, ATaille, caracteres, zone);
  const int32_t nombre = zone / 2;
  int32_t longueur = 0;
  while (longueur < nombre && caracteres[longueur] != 0) ++longueur;
  // Copies the characters, so the local array can be wiped next. A text that fills the whole area
  // has no zero, and its length is then the full 12 or 32.
  AChaine = QString(reinterpret_cast<const QChar*>(caracteres), longueur);
  OPENSSL_cleanse(caracteres, sizeof caracteres);
  return true;
}

namespace {
// The scrambler, as the cipher of the values.
class TChiffreurQuarn final : public IChiffreurValeurs {
 public:
  // The ks:: prefix is needed: without it the name would find this member and not the free
  // function.
  void ChiffrerChaine(const QString& AChaine, QByteArray& ABloc) override { ks::ChiffrerChaine(AChaine, ABloc); }
  bool TryDechiffrerChaine(const QByteArray& ABloc, QString& AChaine) override {
    return ks::TryDechiffrerChaine(ABloc, AChaine);
  }
  bool TryDechiffrerChaineAncienne(const QByteArray& ABloc, QString& AChaine) override {
    return DechiffrerChaineV1(ABloc.constData(), int32_t(ABloc.size()), AChaine);
  }
};
}  // namespace

// The caller does not own the object, which lives until the program ends; C++ makes the first
// construction of a local static thread-safe.
IChiffreurValeurs& ChiffreurQuarn() {
  static TChiffreurQuarn chiffreur;  // stateless: nothing to build or free
  return chiffreur;
}

}  // namespace ks
