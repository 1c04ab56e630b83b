/*
 * Converts short strings, a length beside a fixed array of characters, to and from ordinary ones,
 * in a 16-bit and an ANSI form, and builds comparison and serialisation on that. A length above
 * the capacity raises when converting out or writing, but is clamped when comparing. Text coming
 * in is cut to the capacity and the rest of the array is zeroed.
 */
#include "core/serialisation/ChainesCourtes.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/Collation.h"

namespace ks {

KS_CHAINE_RESSOURCE(ChainesCourtes, TailleIncompatible,
                    "Une chaîne courte de taille %1 ne peut être traitée en tant que TypeChaineCourte%2")
KS_CHAINE_RESSOURCE(ChainesCourtes, TailleIncompatibleAnsi,
                    "Une chaîne courte ANSI de taille %1 ne peut être traitée en tant que TypeChaineCourte%2Ansi")

QString ChaineCourteEnChaine(uint16_t ALongueur, const char16_t* ACaracteres, int32_t ACapacite) {
  // Checked before the copy, which would otherwise read past the array.
  if (ALongueur > ACapacite)
    throw Exception(ChainesCourtes_RS_TailleIncompatible()
                        .arg(ALongueur)
                        .arg(ACapacite));
  return QString(reinterpret_cast<const QChar*>(ACaracteres), ALongueur);
}

void ChaineEnChaineCourte(uint16_t& ALongueur, char16_t* ACaracteres, const QString& ATexte, int32_t ACapacite) {
  const auto n = std::min<qsizetype>(ATexte.size(), ACapacite);
  ALongueur = uint16_t(n);
  // Sizes are in bytes, two per unit. At capacity 3, "abcde" copies 6 bytes and clears none; "ab"
  // copies 4 and clears 2.
  std::memcpy(ACaracteres, ATexte.utf16(), std::size_t(n) * 2);
  std::memset(ACaracteres + n, 0, std::size_t(ACapacite - n) * 2);
}

int32_t SerialiserChaineCourte(int32_t ACapacite, TypeModeSerialisation AMode, uint16_t& ALongueur,
                               char16_t* ACaracteres, IFormatterTypesSimples* AFormateur) {
  if (AMode == TypeModeSerialisation::mSerialise)
    return AFormateur->EcrireString(ChaineCourteEnChaine(ALongueur, ACaracteres, ACapacite));
  QString texte;
  const int32_t r = AFormateur->LireString(texte);
  // After a failed read the short string keeps its content.
  if (r >= 0) ChaineEnChaineCourte(ALongueur, ACaracteres, texte, ACapacite);
  return r;
}

QByteArray ChaineCourteAnsiEnChaineAnsi(uint8_t ALongueur, const char* ACaracteres, int32_t ACapacite) {
  if (ALongueur > ACapacite)
    throw Exception(
        ChainesCourtes_RS_TailleIncompatibleAnsi()
            .arg(ALongueur)
            .arg(ACapacite));
  return QByteArray(ACaracteres, ALongueur);
}

void ChaineAnsiEnChaineCourteAnsi(uint8_t& ALongueur, char* ACaracteres, const QByteArray& ATexte, int32_t ACapacite) {
  const auto n = std::min<qsizetype>(ATexte.size(), ACapacite);
  // Exact for capacities up to 255.
  ALongueur = uint8_t(n);
  std::memcpy(ACaracteres, ATexte.constData(), std::size_t(n));
  std::memset(ACaracteres + n, 0, std::size_t(ACapacite - n));
}

namespace detail {

int32_t ComparerChainesCourtes(uint16_t LA, const char16_t* A, uint16_t LB, const char16_t* B, int32_t ACapacite) {
  // The clamp keeps the read inside the array: a length of 9 at capacity 5 compares five
  // characters.
  return ComparerTextes(QString(reinterpret_cast<const QChar*>(A), std::min<int32_t>(LA, ACapacite)),
                        QString(reinterpret_cast<const QChar*>(B), std::min<int32_t>(LB, ACapacite)));
}

int32_t ComparerChainesCourtesAnsi(uint8_t LA, const char* A, uint8_t LB, const char* B, int32_t ACapacite) {
  return ComparerTextes(AnsiEnChaine(A, std::min<int32_t>(LA, ACapacite)),
                        AnsiEnChaine(B, std::min<int32_t>(LB, ACapacite)));
}

int32_t SerialiserChaineCourteAnsi(int32_t ACapacite, TypeModeSerialisation AMode, uint8_t& ALongueur,
                                   char* ACaracteres, IFormatterTypesSimples* AFormateur) {
  // The formatter takes text, so the ANSI bytes are widened before the write.
  if (AMode == TypeModeSerialisation::mSerialise)
    return AFormateur->EcrireString(AnsiEnChaine(ChaineCourteAnsiEnChaineAnsi(ALongueur, ACaracteres, ACapacite)));
  QString texte;
  const int32_t r = AFormateur->LireString(texte);
  // The capacity counts ANSI bytes, so the text is converted first and cut afterwards.
  if (r >= 0) ChaineAnsiEnChaineCourteAnsi(ALongueur, ACaracteres, ChaineEnAnsi(texte), ACapacite);
  return r;
}

}  // namespace detail
}  // namespace ks
