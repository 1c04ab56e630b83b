/*
 * Tells which formatter class reads or writes a planning base file, and supplies what sets those
 * classes apart: product kind, older table names and the recognition of the multi-file head. The
 * list gives the classes in the order they are asked and keeps the one that recognised the last
 * file. The multi-file class has no signature to compare, so its recognition and its version
 * reading both go through LireMotsEnteteSMP, which gives the stream's position back.
 */
#include "model/base/NetFormattersKS.h"

#include <array>

#include "core/system/Stream.h"

namespace ks {

namespace netformatters_ks {
// The 24-byte head of a multi-file base as its twelve words; false when the
// stream holds fewer bytes or cannot be read (its position given back).
bool LireMotsEnteteSMP(TStream* AFlux, std::array<uint16_t, 12>& AMots) {
  if (!AFlux || AFlux->Size() < 24) return false;
  // Made before the move to 0, so that the position given back is the caller's, on the short
  // read's early return as well.
  const TPositionFluxRendue position(AFlux);
  AFlux->SetPosition(0);
  uint8_t octets[24] = {};
  if (AFlux->Read(octets, 24) != 24) return false;
  // Low byte first: the bytes 07 01 give 0x0107, or 263.
  for (std::size_t i = 0; i < AMots.size(); ++i) AMots[i] = uint16_t(octets[2 * i] | (octets[2 * i + 1] << 8));
  return true;
}
}  // namespace netformatters_ks

uint8_t TSupFormatterKalMonoFichier::ProduitFormatter(const TNetFormatterClass& Self) {
  return uint8_t(TypeProduitQuarnSolvane::PQS_KS);
}

uint8_t TNetDataBaseFormatterKS7::ProduitFormatter(const TNetFormatterClass& Self) {
  return uint8_t(TypeProduitQuarnSolvane::PQS_KS);
}

void TNetDataBaseFormatterKS7::TraduireNomNetDonnee(const QString& ANom, const TypeVersion& AVersion,
                                                    QString& ANomTraduit) {
  ANomTraduit = ANom;
  if (!(AVersion < TypeVersion{8, 0, 0})) return;
  if (ANom == QLatin1String("COURRIERENVOYE")) ANomTraduit = QStringLiteral("LETTREENVOYEE");
  else if (ANom == QLatin1String("SMS")) ANomTraduit = QStringLiteral("SMSENVOYE");
}

int32_t TSupFormatterSMPMultiFichier::LireEnteteFichier(TypeVersion& AVersion, uint8_t& AProduit) {
  // Set before the head is read, so the caller has the product even when the answer is -1;
  // AVersion is then left untouched.
  AProduit = ProduitFormatter(TSupFormatterSMPMultiFichier::Class());
  std::array<uint16_t, 12> mots{};
  try {
    if (!netformatters_ks::LireMotsEnteteSMP(GetFlux(), mots)) return -1;
  } catch (const Exception&) {
    return -1;
  }
  TypeVersion version{uint8_t(mots[0]), uint8_t(mots[1]), uint8_t(mots[2]), 0};
  if (!(version < TypeVersion{3, 1, 1})) version.Numeros[3] = uint8_t(mots[11]);
  AVersion = version;
  return 1;
}

// The first word and the extension play no part: only the stream decides, so a null formatter is
// refused.
bool TSupFormatterSMPMultiFichier::ReconnaitFichier(const TNetFormatterClass&, uint16_t, const QString&,
                                                    IBinaryFormatter* AFormateur) {
  std::array<uint16_t, 12> mots{};
  try {
    if (!AFormateur || !netformatters_ks::LireMotsEnteteSMP(AFormateur->GetFlux(), mots)) return false;
  } catch (const Exception&) {
    return false;
  }
  // Whole words are compared, not their low bytes, so w0 = 0x0107 is refused. The signatures 2120
  // and 3342 exceed 7 too, which lets the list ask this class first without its taking a database
  // file.
  return mots[0] <= 7 && mots[1] <= 1 && mots[2] <= 99 && mots[11] <= 99;
}

uint8_t TSupFormatterSMPMultiFichier::ProduitFormatter(const TNetFormatterClass& Self) {
  return uint8_t(TypeProduitQuarnSolvane::PQS_KS);
}

void TListeNetFormatterClassKS::Remplir(const TNetFormatterClass*& AClasseCourante,
                                        std::vector<const TNetFormatterClass*>& AClasses) {
  AClasseCourante = &TSupFormatterKalMonoFichier::Class();
  AClasses = {&TSupFormatterSMPMultiFichier::Class(), &TSupFormatterKalMonoFichier::Class(),
              &TNetDataBaseFormatterKS7::Class()};
}

int32_t TListeNetFormatterClassKS::ExaminerFormatter(IBinaryFormatter* AFormateur, const QString& AExtension,
                                                     uint8_t& AProduit, TypeVersion& AVersion,
                                                     const TNetFormatterClass*& AClasse) {
  // Cleared before the inherited search, so that if it throws, ClasseExaminee answers nil and not
  // the class of an earlier file.
  FClasseExaminee = nullptr;
  const int32_t code = TListeNetFormatterClass::ExaminerFormatter(AFormateur, AExtension, AProduit, AVersion, AClasse);
  FClasseExaminee = AClasse;
  return code;
}

KS_CLASSE_DEFINIE(TSupFormatterKalMonoFichier)
KS_CLASSE_DEFINIE(TNetDataBaseFormatterKS7)
KS_CLASSE_DEFINIE(TSupFormatterSMPMultiFichier)
KS_CLASSE_DEFINIE(TListeNetFormatterClassKS)

}  // namespace ks
