// The course rendering of the planning (TRenduCoursKS): which of the 22
// elements of a course an output writes, how each is written (code, name,
// long label...), in which order, and in which font style; its storage in a
// property tree. Beside it, the conversion between the planning's resource
// kinds and the kinds of printed resources (TConvertGenreImp) and the stable
// texts of subjects, students and resources (TCleUnique).
//
// Storage (LireProps, EcrireProps), keys relative to the node given, in the
// order they are written: per element with a way of writing, a group node
// ("Matiere") with "<group>.Actif" (Boolean) and "<group>.Rendu" (a set of
// one byte, bit n for ordinal n); per element without one, "<name>"
// (Boolean); then the node "OrdreContenu" with "OrdreContenu.Elt_<n>"
// (Integer) for the positions 0 to 21. The styles and InsertSessions are
// not stored. Reading takes each key when present; a value of the wrong
// kind raises EExceptionProprieteTypeMismatch, the rendering keeping what
// was read so far. A stored order is taken only when it is a whole
// permutation of the 22 elements (else ignored, the order kept).
//
// Threads: a plain value.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/objects/ClasseFinalisable.h"
#include "core/options/Proprietes.h"
#include "core/types/TypeInfo.h"
#include "impression/moteur/Canevas.h"
#include "impression/rendu/ImpressionOptionsGrille.h"
#include "impression/rendu/OrdresNodeTreeControl.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

class TBaseXiKS;
enum class TypeGenreRessource : uint8_t;

// How one element of a course is shown.
struct TypeRenduInfoCours {
  bool Actif = false;
  TFontStyles Style;
  void Activer(bool AVal) { Actif = AVal; }
  friend bool operator==(const TypeRenduInfoCours&, const TypeRenduInfoCours&) = default;
};

// The order of a rendering's elements, with its storage under one key.
class TOrdresNodeTreeControlKS : public TOrdresNodeTreeControl {
  KS_CLASSE_DECLAREE(TOrdresNodeTreeControlKS, TOrdresNodeTreeControl)
 public:
  using TOrdresNodeTreeControl::TOrdresNodeTreeControl;
  // The order under ANomProp when it is stored whole: as many entries as
  // this list's count, each position present, each element from 0 to
  // Count - 1 once; else nothing changes.
  void LireProps(const TProprietes& AProprietes, const QString& ANomProp);
  // The node ANomProp, then ANomProp + ".Elt_<n>" per position; nothing for
  // an empty list.
  void EcrireProps(TProprietes& AProprietes, const QString& ANomProp) const;
};

class TRenduCoursKS : public TRenduCours {
  KS_CLASSE_DECLAREE(TRenduCoursKS, TRenduCours)
 public:
  enum class TypeEltRendu : uint8_t { impAffCode, impAffLibelle, impAffLibLong };
  enum class TypeEltRenduSalle : uint8_t { impAffSalleCode, impAffSalleNom, impAffSalleLibLong, impAffSalleCapacite };
  enum class TypeEltRenduProf : uint8_t {
    impAffProfCode,
    impAffProfNom,
    impAffProfPrenom,
    impAffProfCivilite,
    impAffProfNomMajuscule,
    impAffProfPrenomComplet,
    impAffProfInitialePrenom
  };
  enum class TypeEltRenduSite : uint8_t { impAffSiteTous, impAffSiteTousSaufCeluiParDefaut };
  enum class TypeEltRenduDateSeance : uint8_t { ImpAffDateSeancePeriodeAssociee, impAffDateSeancesDuServiceNET };
  enum class TypeEltRenduMemo : uint8_t { impAffMemoPremiereLigne, impAffMemoToutesLesLignes };
  using TypeRenduMatiere = TSet<TypeEltRendu, 0, 2>;
  using TypeRenduDiplome = TypeRenduMatiere;
  using TypeRenduGroupe = TypeRenduMatiere;
  using TypeRenduTD = TypeRenduMatiere;
  using TypeRenduOption = TypeRenduMatiere;
  using TypeRenduSalle = TSet<TypeEltRenduSalle, 0, 3>;
  using TypeRenduProf = TSet<TypeEltRenduProf, 0, 6>;
  using TypeRenduSite = TSet<TypeEltRenduSite, 0, 1>;
  using TypeRenduDateSeance = TSet<TypeEltRenduDateSeance, 0, 1>;
  using TypeRenduMemo = TSet<TypeEltRenduMemo, 0, 1>;

  // The elements that are ordered, by the ordinal the order holds.
  enum class TypeContenu : uint8_t {
    impContenuDateSeance,
    impContenuMatiere,
    impContenuEnseignant,
    impContenuRegroupement,
    impContenuAutreRegroupement,
    impContenuDiplome,
    impContenuAutreDiplome,
    impContenuTD,
    impContenuAutreTD,
    impContenuOption,
    impContenuAutreOption,
    impContenuSalle,
    impContenuSite,
    impContenuTypologie,
    impContenuDuree,
    impContenuDureePonderee,
    impContenuPonderation,
    impContenuMemoLigne,
    impContenuMemo,
    impContenuEffectif,
    impContenuNumeroSeance,
    impContenuSalleDemandee
  };
  static constexpr int32_t cNombreContenus = 22;

  // The defaults: the subject bold, rooms and sites italic, the dates
  // underlined; the order 0 to 21.
  TRenduCoursKS();

  void LireProps(const TProprietes& AProprietes);
  // Adds the keys: AProprietes must not hold them yet.
  void EcrireProps(TProprietes& AProprietes) const;

  // The element record of AContenu.
  TypeRenduInfoCours& Info(TypeContenu AContenu);
  const TypeRenduInfoCours& Info(TypeContenu AContenu) const;

  void MettreRenduMatiere(TypeEltRendu AElt, bool AVal) { Mettre(FRenduMatiere, AElt, AVal); }
  void MettreRenduDiplome(TypeEltRendu AElt, bool AVal) { Mettre(FRenduDiplome, AElt, AVal); }
  void MettreRenduSalle(TypeEltRenduSalle AElt, bool AVal) { Mettre(FRenduSalle, AElt, AVal); }
  void MettreRenduTD(TypeEltRendu AElt, bool AVal) { Mettre(FRenduTD, AElt, AVal); }
  void MettreRenduOption(TypeEltRendu AElt, bool AVal) { Mettre(FRenduOption, AElt, AVal); }
  void MettreRenduGroupe(TypeEltRendu AElt, bool AVal) { Mettre(FRenduGroupe, AElt, AVal); }
  void MettreRenduAutreRegroupement(TypeEltRendu AElt, bool AVal) { Mettre(FRenduAutreRegroupement, AElt, AVal); }
  void MettreRenduSite(TypeEltRenduSite AElt, bool AVal) { Mettre(FRenduSite, AElt, AVal); }
  void MettreRenduMemo(TypeEltRenduMemo AElt, bool AVal) { Mettre(FRenduMemo, AElt, AVal); }
  void MettreRenduProf(TypeEltRenduProf AElt, bool AVal) { Mettre(FRenduProf, AElt, AVal); }
  void MettreRenduDateSeance(TypeEltRenduDateSeance AElt, bool AVal) { Mettre(FRenduDateSeance, AElt, AVal); }
  void MettreRenduAutreDiplome(TypeEltRendu AElt, bool AVal) { Mettre(FRenduAutreDiplome, AElt, AVal); }
  void MettreRenduAutreTD(TypeEltRendu AElt, bool AVal) { Mettre(FRenduAutreTD, AElt, AVal); }
  void MettreRenduAutreOption(TypeEltRendu AElt, bool AVal) { Mettre(FRenduAutreOption, AElt, AVal); }
  void MettreRenduSalleDemandee(TypeEltRenduSalle AElt, bool AVal) { Mettre(FRenduSalleDemandee, AElt, AVal); }

  bool InsertSessions() const { return FInsertSessions; }
  void SetInsertSessions(bool AValeur) { FInsertSessions = AValeur; }
  TOrdresNodeTreeControlKS& OrdreContenu() { return FOrdreContenu; }
  const TOrdresNodeTreeControlKS& OrdreContenu() const { return FOrdreContenu; }

  TypeRenduInfoCours FMatiere, FEnseignant, FRegroupement, FDiplome, FTD, FOption, FSalle, FSite, FDateSeance,
      FNumeroSeance, FTypologie, FPonderation, FDuree, FDureePonderee, FMemo, FMemoLigne, FEffectif, FAutreDiplome,
      FAutreTD, FAutreOption, FAutreRegroupement, FSalleDemandee;
  TypeRenduMatiere FRenduMatiere;
  TypeRenduProf FRenduProf;
  TypeRenduDiplome FRenduDiplome;
  TypeRenduGroupe FRenduGroupe;
  TypeRenduTD FRenduTD;
  TypeRenduOption FRenduOption;
  TypeRenduSalle FRenduSalle;
  TypeRenduSite FRenduSite;
  TypeRenduDateSeance FRenduDateSeance;
  TypeRenduMemo FRenduMemo;
  TypeRenduDiplome FRenduAutreDiplome;
  TypeRenduTD FRenduAutreTD;
  TypeRenduOption FRenduAutreOption;
  TypeRenduGroupe FRenduAutreRegroupement;
  TypeRenduSalle FRenduSalleDemandee;

 private:
  template <class S, class E>
  static void Mettre(S& ASet, E AElt, bool AVal) {
    if (AVal)
      ASet.Inclure(AElt);
    else
      ASet.Exclure(AElt);
  }
  // Reads (sLire) or writes (sEcrire) the element keys.
  void Lier(TProprietes& AProprietes, TypeSensLiaison ASens);

  bool FInsertSessions = false;
  TOrdresNodeTreeControlKS FOrdreContenu{cNombreContenus};
};

static_assert(sizeof(TRenduCoursKS::TypeRenduProf) == 1 && sizeof(TRenduCoursKS::TypeRenduSalle) == 1,
              "a way of writing is stored as one byte");

// The ordered elements of a rendering as a set (four bytes, bit n for the
// ordinal n).
using TypeListeContenus = TSet<TRenduCoursKS::TypeContenu, 0, 31>;
static_assert(sizeof(TypeListeContenus) == 4);

// The planning's resource kinds and the kinds of printed resources.
class TConvertGenreImp : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TConvertGenreImp, TClasseNonInstanciable)
 public:
  // Groupe, Classe, TD, Option, Salle to their printed kinds; any other
  // (teachers included) to ProfesseurImp.
  static TypeGenreRessourceImp GenreRessourceToGenreImp(TypeGenreRessource AGenre);
  // The inverse on those five; any other to Professeur.
  static TypeGenreRessource GenreImpToGenreRessource(TypeGenreRessourceImp AGenre);
};

// Texts that identify a subject, a student or a resource in an output that
// must recognise it again (the iCalendar export's identifiers), from the
// planning's display queries.
class TCleUnique : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TCleUnique, TClasseNonInstanciable)
 public:
  // Code and name joined by ASeparateur, trimmed; "" for no subject.
  static QString StrMatiere(const TBaseXiKS& ABase, uint32_t ANumeroMatiere, const QString& ASeparateur);
  // Name and first name, trimmed; with a date of birth, ASeparateur and
  // the date in the user's short date format.
  static QString StrEleve(const TBaseXiKS& ABase, uint32_t ANumeroEleve, const QString& ASeparateur);
  // "" when the article does not exist; else the display text of its kind
  // (teacher, class, TD group, option, room; any other kind as a group)
  // with its code, name, first name, partition and class.
  static QString StrRessource(const TBaseXiKS& ABase, uint32_t ANumeroRessource, const QString& ASeparateur);
};

}  // namespace ks
