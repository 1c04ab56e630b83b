/*
 * Converts resource kinds to names, ranks and bit masks, and orders the rows of resource lists. A
 * row comparison is a chain of keys: each step runs only while the earlier ones are equal, and the
 * first difference gives the sign. The group and promotion comparer runs that chain once for the
 * main parameter, then compares partitions, then runs it again for the TD parameter. The functions
 * keep no state, so results depend on their arguments alone.
 */
#include "model/conteneurs/RessourcesEx.h"

#include "core/text/Collation.h"
#include "model/conteneurs/TextesEnum.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRessourceEx, Genre, Numero)

namespace {

// Derived from the last enumerator, giving 11. The loops below cover a new kind only if it is
// placed before InvalideEx.
constexpr int32_t cNombreGenresRessourcesEx = int32_t(TypeGenreRessourceEx::InvalideEx) + 1;

// Both operands are widened to 64 bits, so signed colours and unsigned numbers go through the same
// test without wrapping: 0xFFFFFFFF against 1 gives 1, where a 32-bit subtraction would give -2.
int32_t SigneRessourcesEx(int64_t A, int64_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

int32_t ComparerTextesRessourcesEx(const QString& A, const QString& B) {
  // Only the sign of the collation result is kept, so text steps return the same -1, 0 or 1 as
  // numeric ones.
  const int32_t c = ComparerTextes(A, B);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The field a sort parameter names.
int32_t ComparerChampTriRessourcesEx(const TypeArticlePourTri& A, const TypeArticlePourTri& B, TypeParamChampTri P) {
  switch (P) {
    // Colours compare as signed values: a system colour such as 0xFF000005 is negative and comes
    // before every 0x00BBGGRR colour.
    case TypeParamChampTri::CT_Couleur: return SigneRessourcesEx(A.Couleur, B.Couleur);
    case TypeParamChampTri::CT_Code: return ComparerTextesRessourcesEx(A.Code, B.Code);
    case TypeParamChampTri::CT_LibelleLong: return ComparerTextesRessourcesEx(A.LibelleLong, B.LibelleLong);
    case TypeParamChampTri::CT_Nom: return ComparerTextesRessourcesEx(A.Nom, B.Nom);
    case TypeParamChampTri::CT_CouleurTDOpt: return SigneRessourcesEx(A.CouleurTDOption, B.CouleurTDOption);
    case TypeParamChampTri::CT_CodeTDOpt: return ComparerTextesRessourcesEx(A.CodeTDOption, B.CodeTDOption);
    case TypeParamChampTri::CT_NomTDOpt: return ComparerTextesRessourcesEx(A.NomTDOption, B.NomTDOption);
    case TypeParamChampTri::CT_LibelleLongTDOpt:
      return ComparerTextesRessourcesEx(A.LibelleLongTDOption, B.LibelleLongTDOption);
    case TypeParamChampTri::CT_Site: return ComparerTextesRessourcesEx(A.Site, B.Site);
    case TypeParamChampTri::CT_NumeroNational: return ComparerTextesRessourcesEx(A.NumeroNational, B.NumeroNational);
    case TypeParamChampTri::CT_Identifiant: return ComparerTextesRessourcesEx(A.Identifiant, B.Identifiant);
  }
  // A value outside the enumeration counts as a tie, which leaves the order to the caller's later
  // keys.
  return 0;
}

// The room group's field for the parameter (0 for those without one).
int32_t ComparerSalleDuGroupeRessourcesEx(const TypeArticlePourTri& A, const TypeArticlePourTri& B,
                                          TypeParamChampTri P) {
  switch (P) {
    case TypeParamChampTri::CT_Code: return ComparerTextesRessourcesEx(A.CodeSalleDuGroupe, B.CodeSalleDuGroupe);
    case TypeParamChampTri::CT_LibelleLong:
      return ComparerTextesRessourcesEx(A.LibelleLongSalleDuGroupe, B.LibelleLongSalleDuGroupe);
    case TypeParamChampTri::CT_Nom: return ComparerTextesRessourcesEx(A.NomSalleDuGroupe, B.NomSalleDuGroupe);
    case TypeParamChampTri::CT_Site: return ComparerTextesRessourcesEx(A.SiteSalleDuGroupe, B.SiteSalleDuGroupe);
    default: return 0;
  }
}

bool EstParamTDOptRessourcesEx(TypeParamChampTri P) {
  // Relies on the four TD/option parameters being contiguous in the enumeration, from
  // CT_CouleurTDOpt to CT_LibelleLongTDOpt. Inserting another parameter between them would change
  // how promotions are ordered.
  return P >= TypeParamChampTri::CT_CouleurTDOpt && P <= TypeParamChampTri::CT_LibelleLongTDOpt;
}

}  // namespace

// The enumerator's value is the bit position, so reordering the kinds changes the meaning of masks
// already written. For example GroupeEx (1) and SalleEx (4) give 2 + 16 = 18.
uint32_t TMethodesGenresRessources::GenresRessourcesExEnCardinal(const TypeGenresRessourcesEx& AGenres) {
  uint32_t valeur = 0;
  for (int32_t g = 0; g < cNombreGenresRessourcesEx; ++g)
    if (AGenres.Contient(TypeGenreRessourceEx(g))) valeur |= 1u << g;
  return valeur;
}

// Tests the known bits one by one, so no member outside the set's range can be included: 0x803
// gives ProfesseurEx and GroupeEx, and bit 11 is dropped.
TypeGenresRessourcesEx TMethodesGenresRessources::CardinalEnGenresRessourcesEx(uint32_t AValeur) {
  TypeGenresRessourcesEx genres;
  for (int32_t g = 0; g < cNombreGenresRessourcesEx; ++g)
    if (AValeur & (1u << g)) genres.Inclure(TypeGenreRessourceEx(g));
  return genres;
}

QString NomGenreRessource(TypeGenreRessource AGenre) {
  switch (AGenre) {
    case TypeGenreRessource::Professeur:
      return QStringLiteral("Professeur");
    case TypeGenreRessource::Groupe:
      return QStringLiteral("Groupe");
    case TypeGenreRessource::Classe:
      return QStringLiteral("Classe");
    case TypeGenreRessource::TD:
      return QStringLiteral("TD");
    case TypeGenreRessource::Option:
      return QStringLiteral("Option");
    case TypeGenreRessource::Salle:
      return QStringLiteral("Salle");
  }
  return {};
}

QString NomCourtGenreRessource(TypeGenreRessource AGenre) {
  QString nom = NomGenreRessource(AGenre);
  // Chopping an empty string leaves it empty, so an unknown kind needs no test of its own.
  nom.chop(1);
  return nom;
}

// Not the enumerator's value: Option is 4 and Salle 5 there, but TD and Option share rank 3 here
// and Salle follows at 4. The fallback 10 places unknown kinds after all the others.
int32_t RangGenreRessource(TypeGenreRessource AGenre) {
  switch (AGenre) {
    case TypeGenreRessource::Professeur:
      return 0;
    case TypeGenreRessource::Groupe:
      return 1;
    case TypeGenreRessource::Classe:
      return 2;
    case TypeGenreRessource::TD:
    case TypeGenreRessource::Option:
      return 3;
    case TypeGenreRessource::Salle:
      return 4;
  }
  return 10;
}

QString GenreRessourceExEnChaine(TypeGenreRessourceEx AGenre) {
  switch (AGenre) {
    case TypeGenreRessourceEx::ResponsableEx:
    case TypeGenreRessourceEx::PersonnelEx:
    case TypeGenreRessourceEx::MatiereEx:
      return {};
    default:
      return IdentifiantEnum(AGenre);
  }
}

QString GenresRessourcesExEnChaine(const TypeGenresRessourcesEx& AGenres) {
  QString texte;
  for (int32_t g = 0; g < cNombreGenresRessourcesEx; ++g) {
    if (!AGenres.Contient(TypeGenreRessourceEx(g))) continue;
    const QString nom = GenreRessourceExEnChaine(TypeGenreRessourceEx(g));
    // Skipped before the separator is written, so a kind without text leaves no stray comma.
    if (nom.isEmpty()) continue;
    if (!texte.isEmpty()) texte += QStringLiteral(", ");
    texte += nom;
  }
  return texte;
}

QString ChaineCourte6EnChaine(const TypeChaineCourte6& AChaine) { return ChaineCourteEnChaine(AChaine); }

// Assigning a fresh value also resets fields added to the struct later. Genre becomes CR_Matieres,
// its default.
void ViderArticlePourTri(TypeArticlePourTri& AArticle) { AArticle = TypeArticlePourTri{}; }

namespace {

// The steps of ComparerArticlesPourTri; ANomEtCodeEgaux: the caller already
// knows that the rows' Nom and Code are equal under the collation (those two
// steps are then skipped: they would answer 0 again). The Nom step is also
// skipped when the sort parameter is Nom itself.
int32_t ComparerEtapesArticlesPourTri(const TypeArticlePourTri& A, const TypeArticlePourTri& B,
                                      TypeParamChampTri AParam, bool ANomEtCodeEgaux) {
  int32_t c = ComparerChampTriRessourcesEx(A, B, AParam);
  if (c == 0 && !ANomEtCodeEgaux && AParam != TypeParamChampTri::CT_Nom) c = ComparerTextesRessourcesEx(A.Nom, B.Nom);
  // The kind is read from A alone, here and below, so these tie-breaks suppose two rows of the
  // same kind. Rooms with equal names are separated by their group: first by the field matching
  // the parameter, then by the group's name.
  if (c == 0 && A.Genre == TypeCategorieRessource::CR_Salles) {
    c = ComparerSalleDuGroupeRessourcesEx(A, B, AParam);
    if (c == 0) c = ComparerTextesRessourcesEx(A.NomSalleDuGroupe, B.NomSalleDuGroupe);
  }
  // The first name counts only when sorting by name, and ahead of the code: of two teachers named
  // Martin, Anne with code Z precedes Zoé with code A.
  if (c == 0 && AParam == TypeParamChampTri::CT_Nom &&
      (A.Genre == TypeCategorieRessource::CR_Enseignants || A.Genre == TypeCategorieRessource::CR_Etudiants))
    c = ComparerTextesRessourcesEx(A.Prenom, B.Prenom);
  if (c == 0 && !ANomEtCodeEgaux) c = ComparerTextesRessourcesEx(A.Code, B.Code);
  if (c == 0) {
    // Promotions end on their promotion number, unless the sort is on a TD/option field, where the
    // row's own number decides. Two promotion rows with different Numero can therefore compare
    // equal.
    if (A.Genre == TypeCategorieRessource::CR_Diplomes && !EstParamTDOptRessourcesEx(AParam))
      c = SigneRessourcesEx(A.NumeroPromotion, B.NumeroPromotion);
    else
      c = SigneRessourcesEx(A.Numero, B.Numero);
  }
  return c;
}

}  // namespace

int32_t ComparerArticlesPourTri(const TypeArticlePourTri& A, const TypeArticlePourTri& B, TypeParamChampTri AParam) {
  return ComparerEtapesArticlesPourTri(A, B, AParam, false);
}

int32_t TComparerGroupePromoTDOpt::ComparerGroupesPromosTDOpt(const TypeArticlePourTri& A,
                                                              const TypeArticlePourTri& B) const {
  const bool aGroupe = A.Genre == TypeCategorieRessource::CR_Regroupements;
  const bool bGroupe = B.Genre == TypeCategorieRessource::CR_Regroupements;
  const bool aPromo = A.Genre == TypeCategorieRessource::CR_Diplomes;
  const bool bPromo = B.Genre == TypeCategorieRessource::CR_Diplomes;
  // A group against a promotion is settled before any key is read, so the two parameters are never
  // mixed in one comparison.
  if (aGroupe && bPromo) return -1;
  if (aPromo && bGroupe) return 1;
  // The promotions' parameter serves only when both rows are promotions; any other pair reaching
  // this line uses the groups' parameter.
  int32_t c = ComparerArticlesPourTri(A, B, aPromo && bPromo ? FParamPromo : FParamGroupe);
  // Rows get here only when the whole first chain is equal, down to its final number. That is the
  // case for several rows of one group, which their partition and then the TD/option field tell
  // apart.
  if (c == 0) c = ComparerTextesRessourcesEx(A.Partition, B.Partition);
  // Equal so far: the first comparison found Nom and Code equal.
  if (c == 0) c = ComparerEtapesArticlesPourTri(A, B, FParamTD, true);
  return c;
}

}  // namespace ks
