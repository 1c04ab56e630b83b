// Fuzz target of the in-place record reader (TImageRecordBinaire): any bytes
// read as a record of every kind it takes, against the field-by-field read of
// a binary formatter over the same bytes. Both refuse the bytes with the same
// exception class, or both read the same bytes into the same values; what
// was read writes in place to the very bytes the formatter writes for it,
// and those bytes read back to the same values.
#include <cstring>
#include <typeinfo>

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/SerialisateursParametres.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"

namespace ks::essai {
enum class TypeSaisonFuzz : uint8_t { sfHiver, sfEte, sfAutomne };
KS_TYPE_ENUM(TypeSaisonFuzz, sfHiver, sfEte, sfAutomne)

struct TypeCoinFuzz {
  int16_t X;
  uint16_t Y;
};
KS_TYPE_RECORD(TypeCoinFuzz, X, Y)

struct TypeRecordFuzz {
  uint32_t Ident;
  QString Nom;
  int8_t Petit;
  uint8_t Octet;
  bool Actif;
  TypeCoinFuzz Coin;
  int64_t Grand;
  float Simple;
  double Double;
  TypeSaisonFuzz Saison;
  QString Note;
  int32_t Signe;
  TByteDynArray Bloc;
};
KS_TYPE_RECORD(TypeRecordFuzz, Ident, Nom, Petit, Octet, Actif, Coin, Grand, Simple, Double, Saison, Note, Signe, Bloc)
}  // namespace ks::essai

namespace {

using namespace ks;
using essai::TypeRecordFuzz;

// The bytes of a record's fields compared one by one (floats by their bits:
// a NaN read is the same NaN).
bool MemesValeursRecordFuzz(const TypeRecordFuzz& A, const TypeRecordFuzz& B) {
  return A.Ident == B.Ident && A.Nom == B.Nom && A.Petit == B.Petit && A.Octet == B.Octet && A.Actif == B.Actif &&
         A.Coin.X == B.Coin.X && A.Coin.Y == B.Coin.Y && A.Grand == B.Grand &&
         std::memcmp(&A.Simple, &B.Simple, sizeof(float)) == 0 &&
         std::memcmp(&A.Double, &B.Double, sizeof(double)) == 0 && A.Saison == B.Saison && A.Note == B.Note &&
         A.Signe == B.Signe && A.Bloc == B.Bloc;
}

QByteArray OctetsRecordParChampsFuzz(const TypeRecordFuzz& AValeur) {
  auto* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  EcrireRecordParChamps(f.get(), &AValeur, TypeInfo<TypeRecordFuzz>());
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

QByteArray OctetsRecordEnPlaceFuzz(const TImageRecordBinaire& AImage, const TypeRecordFuzz& AValeur) {
  QByteArray octets(qsizetype(AImage.Taille(&AValeur)), '\0');
  uint8_t* debut = reinterpret_cast<uint8_t*>(octets.data());
  KS_FUZZ_VERIFIER(AImage.Ecrire(debut, &AValeur) == debut + octets.size());
  return octets;
}

}  // namespace

KS_FUZZ(SerialisateurParametre) {
  const TImageRecordBinaire image(TypeInfo<TypeRecordFuzz>());
  KS_FUZZ_VERIFIER(image.Direct());
  const auto* fin = Donnees + Taille;

  TypeRecordFuzz enPlace{};
  const char* refusEnPlace = nullptr;
  int64_t luEnPlace = 0;
  try {
    luEnPlace = image.Lire(Donnees, fin, &enPlace);
  } catch (const Exception& e) {
    refusEnPlace = typeid(e).name();
  }

  TypeRecordFuzz parChamps{};
  const char* refusParChamps = nullptr;
  auto* flux = new TMemoryStream(std::vector<uint8_t>(Donnees, fin));
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  try {
    LireRecordParChamps(f.get(), &parChamps, TypeInfo<TypeRecordFuzz>());
  } catch (const Exception& e) {
    refusParChamps = typeid(e).name();
  }

  KS_FUZZ_VERIFIER((refusEnPlace == nullptr) == (refusParChamps == nullptr));
  if (refusEnPlace) {
    KS_FUZZ_VERIFIER(std::strcmp(refusEnPlace, refusParChamps) == 0);
    return;
  }
  KS_FUZZ_VERIFIER(luEnPlace == flux->Position());
  KS_FUZZ_VERIFIER(MemesValeursRecordFuzz(enPlace, parChamps));
  const QByteArray ecrit = OctetsRecordEnPlaceFuzz(image, enPlace);
  KS_FUZZ_VERIFIER(ecrit == OctetsRecordParChampsFuzz(enPlace));
  TypeRecordFuzz relu{};
  KS_FUZZ_VERIFIER(image.Lire(reinterpret_cast<const uint8_t*>(ecrit.constData()),
                              reinterpret_cast<const uint8_t*>(ecrit.constData()) + ecrit.size(),
                              &relu) == ecrit.size());
  KS_FUZZ_VERIFIER(MemesValeursRecordFuzz(relu, enPlace));
}

KS_FUZZ_GRAINES(SerialisateurParametre) {
  using namespace ks;
  const TypeRecordFuzz valeurs[] = {
      {},
      {7, QStringLiteral("Hélène 😀"), -3, 250, true, {-2, 65000}, int64_t(1) << 40, 1.5f, -0.25,
       essai::TypeSaisonFuzz::sfAutomne, QString(), -9, {0x00, 0xFF, 0x7F}},
      {1, QStringLiteral("A"), 0, 0, false, {0, 0}, 0, 0, 0, essai::TypeSaisonFuzz::sfEte,
       QString(QChar(0xD800)) + QStringLiteral("x"), 0, {}},
  };
  for (const TypeRecordFuzz& v : valeurs) Graines.append(OctetsRecordParChampsFuzz(v));
}
