// Extended resource kinds: any article that can take part in a course or a
// grid (the six timetable kinds, students, parents, staff, subjects,
// partitions) named by its kind and number, the sorted set of them; the row
// of sort keys that lists of resources fill before sorting, with its two
// comparers; and the text of a six-character short string.
//
// A set of kinds travels as a Cardinal whose bit n is kind n.
//
// Threads: values and static operations.
#pragma once

#include <QString>
#include <cstdint>

#include "core/serialisation/ChainesCourtes.h"
#include "core/types/TypeInfo.h"
#include "model/conteneurs/Conteneurs.h"

namespace ks {

// A colour: 0x00BBGGRR, or a system colour 0xFF0000nn (n its index).
using TColor = int32_t;

// The kinds of resources.
enum class TypeGenreRessource : uint8_t { Professeur, Groupe, Classe, TD, Option, Salle };
KS_TYPE_ENUM(TypeGenreRessource, Professeur, Groupe, Classe, TD, Option, Salle)

// The kind's name ("Professeur", "Groupe", "Classe", "TD", "Option",
// "Salle"); empty for any other value.
QString NomGenreRessource(TypeGenreRessource AGenre);
// The name without its last letter ("Professeu", "T"...), as the keys of
// teaching services write it.
QString NomCourtGenreRessource(TypeGenreRessource AGenre);
// The kind's rank in the lists: Professeur 0, Groupe 1, Classe 2, TD and
// Option 3, Salle 4, any other value 10.
int32_t RangGenreRessource(TypeGenreRessource AGenre);

enum class TypeGenreRessourceEx : uint8_t {
  ProfesseurEx,
  GroupeEx,
  ClasseEx,
  PartieEx,
  SalleEx,
  EleveEx,
  ResponsableEx,
  PersonnelEx,
  MatiereEx,
  PartitionEx,
  InvalideEx
};
KS_TYPE_ENUM(TypeGenreRessourceEx, ProfesseurEx, GroupeEx, ClasseEx, PartieEx, SalleEx, EleveEx, ResponsableEx,
             PersonnelEx, MatiereEx, PartitionEx, InvalideEx)
using TypeGenresRessourcesEx = TSet<TypeGenreRessourceEx, 0, 10>;

struct TypeRessourceEx {
  TypeGenreRessourceEx Genre = TypeGenreRessourceEx::ProfesseurEx;
  uint32_t Numero = 0;

  void Init(TypeGenreRessourceEx AGenre, uint32_t ANumero) {
    Genre = AGenre;
    Numero = ANumero;
  }
  // (InvalideEx, 0).
  void InitInvalide() { Init(TypeGenreRessourceEx::InvalideEx, 0); }

  friend bool operator==(const TypeRessourceEx&, const TypeRessourceEx&) = default;
  friend bool operator<(const TypeRessourceEx& A, const TypeRessourceEx& B) {
    return A.Genre != B.Genre ? A.Genre < B.Genre : A.Numero < B.Numero;
  }
};
KS_TYPE_RECORD_DECLAREE(TypeRessourceEx)

// Sorted by Genre, then Numero, without duplicates.
class TypeEnsembleRessourceEx : public TEnsembleTrie<TypeRessourceEx> {};

struct TypeRessourceExDomaine {
  TypeRessourceEx Ressource;
  TypeDomaine Domaine;
};

class TMethodesGenresRessources {
 public:
  // Bit n is kind n; bits 11 and above of a Cardinal are ignored on reading.
  static uint32_t GenresRessourcesExEnCardinal(const TypeGenresRessourcesEx& AGenres);
  static TypeGenresRessourcesEx CardinalEnGenresRessourcesEx(uint32_t AValeur);
};

// The kind's identifier; ResponsableEx, PersonnelEx and MatiereEx have none (empty).
QString GenreRessourceExEnChaine(TypeGenreRessourceEx AGenre);
// The texts of the members that have one, in value order, joined by ", ".
QString GenresRessourcesExEnChaine(const TypeGenresRessourcesEx& AGenres);

using TypeChaineCourte6 = TChaineCourte<6>;
// The text of the short string; a stored length above 6 raises the short-string error.
QString ChaineCourte6EnChaine(const TypeChaineCourte6& AChaine);

// --- rows to sort ----------------------------------------------------------------

enum class TypeCategorieRessource : uint8_t {
  CR_Matieres,
  CR_Enseignants,
  CR_Diplomes,
  CR_Etudiants,
  CR_Regroupements,
  CR_Salles,
  CR_Cursus,
  CR_Modules,
  CR_Entreprises
};
KS_TYPE_ENUM(TypeCategorieRessource, CR_Matieres, CR_Enseignants, CR_Diplomes, CR_Etudiants, CR_Regroupements,
             CR_Salles, CR_Cursus, CR_Modules, CR_Entreprises)

enum class TypeParamChampTri : uint8_t {
  CT_Couleur,
  CT_Code,
  CT_LibelleLong,
  CT_Nom,
  CT_CouleurTDOpt,
  CT_CodeTDOpt,
  CT_NomTDOpt,
  CT_LibelleLongTDOpt,
  CT_Site,
  CT_NumeroNational,
  CT_Identifiant
};
KS_TYPE_ENUM(TypeParamChampTri, CT_Couleur, CT_Code, CT_LibelleLong, CT_Nom, CT_CouleurTDOpt, CT_CodeTDOpt,
             CT_NomTDOpt, CT_LibelleLongTDOpt, CT_Site, CT_NumeroNational, CT_Identifiant)

struct TypeArticlePourTri {
  TypeCategorieRessource Genre = TypeCategorieRessource::CR_Matieres;
  uint32_t Numero = 0;
  TColor Couleur = 0;
  QString Code;
  QString Nom;
  QString Prenom;
  QString LibelleLong;
  QString NumeroNational;
  QString Identifiant;
  TColor CouleurTDOption = 0;
  QString CodeTDOption;
  QString NomTDOption;
  QString LibelleLongTDOption;
  QString Partition;
  uint32_t NumeroPromotion = 0;
  QString Site;
  QString NomSalleDuGroupe;
  QString CodeSalleDuGroupe;
  QString LibelleLongSalleDuGroupe;
  QString SiteSalleDuGroupe;
  int32_t TauxOccupation = 0;
  int32_t CursusAPourvoir = 0;
};

// Every string released, every field zero.
void ViderArticlePourTri(TypeArticlePourTri& AArticle);
// The order of two rows by a sort parameter: -1, 0 or 1. Texts compare with
// the user's collation, case ignored.
int32_t ComparerArticlesPourTri(const TypeArticlePourTri& A, const TypeArticlePourTri& B, TypeParamChampTri AParam);

class TComparerArticlePourTri {
 public:
  explicit TComparerArticlePourTri(TypeParamChampTri AParam) : FParamTri(AParam) {}
  int32_t Compare(const TypeArticlePourTri& A, const TypeArticlePourTri& B) const {
    return ComparerArticlesPourTri(A, B, FParamTri);
  }

 private:
  TypeParamChampTri FParamTri;
};

// Groups before promotions; then by the group's or the promotions'
// parameter, the partition, the TD/option parameter.
class TComparerGroupePromoTDOpt {
 public:
  TComparerGroupePromoTDOpt(TypeParamChampTri AParamGroupe, TypeParamChampTri AParamPromo, TypeParamChampTri AParamTD)
      : FParamGroupe(AParamGroupe), FParamPromo(AParamPromo), FParamTD(AParamTD) {}
  int32_t Compare(const TypeArticlePourTri& A, const TypeArticlePourTri& B) const { return ComparerGroupesPromosTDOpt(A, B); }
  int32_t ComparerGroupesPromosTDOpt(const TypeArticlePourTri& A, const TypeArticlePourTri& B) const;

 private:
  TypeParamChampTri FParamGroupe;
  TypeParamChampTri FParamPromo;
  TypeParamChampTri FParamTD;
};

}  // namespace ks
