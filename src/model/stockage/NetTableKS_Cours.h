// The stored courses and the tables that hang on them:
//
//  - "COURS": the courses, read in three layouts chosen by the data version
//    of the file (below 10.0.0 TypeNetCoursAvant10_0_0, whose state is the
//    older five-valued one; below 12.0.0 TypeNetCoursAvant12_0_0, one
//    weighting for both before and after contribution, the memo in a table
//    of its own; else TypeNetCours, the one written). The three readers share
//    TNetCours_Base, which ends every reading with the re-placing step of a
//    grid conversion (below);
//  - "MEMOCOURS" (files below 12.0.0 only): the memo texts of the courses,
//    gathered by the converter "SuppressionTableMemoCoursAvant12_0_0"; no row,
//    no SQL, never written. A course of an older layout gets its memo text
//    as it is read when the memo row came first in the file, else from the
//    converter once the whole file is read (post-read), so that no memo is
//    lost whatever the order of the two tables in the file;
//  - "RELATIONCOURS": the resources taking part in a course (below 12.0.0
//    no order number: a repeated participation is numbered 1, 2, 3 in the
//    order it is read);
//  - "RELATIONPARENTECOURS": father and child courses;
//  - "REGROUPEMENTCOURS": named groupings of courses (below 11.0.0 the name
//    is a short string of 8 places);
//  - "RELATIONCOURSCURSUS" (files from 8.0.4.0): courses attached to a
//    curriculum and a module (below 11.0.0 no module: the greatest module of
//    the curriculum that carries the course's subject, 0 when none);
//  - "DISPONIBILITECOURS": a course's unavailabilities and wishes (an
//    interval that a grid conversion cannot fit is dropped, "Indispo hors
//    grille");
//  - "PROTECTIONCOURS": the users and user groups allowed on a protected
//    course (TypeNetAdministre: kind, then Ident).
//
// References of a course, reading / writing (ReferencesStockees.h):
//   subject                                  lenient / required
//   three weightings                         the default weighting for 0 or an unknown one / required
//   typology                                 0 kept, an unknown one the default typology / optional
//   grouping, owner                          lenient / optional
//   creator, last modifier (by their kind)   lenient / optional (0 is written as 0)
//   site                                     optional / optional
// Every reference of the companion tables is required both ways, except the
// module of a curriculum link (optional both ways).
//
// A working copy of a course or a participation (Persistance epLocale) is
// never written: "Cours local", "Relation cours locale".
//
// Re-placing under a grid conversion (ConversionGrilleHoraire.h): the
// duration is rescaled (at least 1, at most the new places per day); a
// course at the old non-place goes to the new non-place whatever its kind
// and state; a placed course keeps its day and its place in the day when
// the day is still worked and the course still fits, else it fails (a
// mobile course that is not a father loses its weeks; place: the non-place;
// state: EnEchec); the place, the state read and the weeks are recorded for
// the conversion, and the course leaves reading unplaced (non-place, APoser).
//
// SQL: "KAL_COURS", "KAL_REL_COURS", "KAL_REL_PARENTECOURS",
// "KAL_REGROUPEMENTCOURS", "KAL_REL_COURSCURSUS", "KAL_DISPONIBILITECOURS",
// "KAL_PROTECTIONCOURS"; no export of the memo table.
//
// Threads: the main thread.
#pragma once

#include <QHash>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/serialisation/ChainesCourtes.h"
#include "database/donnees/NetDonnee.h"
#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RegroupementCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"

namespace ks {

// --- courses ---------------------------------------------------------------------------

// The current layout (files of 12.0.0 and later). IdentMemo is written 0
// and never read: the memo travels in Memo.
struct TypeNetCours {
  uint32_t Ident = 0;
  TypeParenteCours ParenteCours = TypeParenteCours::CoursPere;
  TypeEtatCours Etat = TypeEtatCours::EnEchec;
  TypeDomaine DomaineCours;
  TypeDomaine DomainePotentiel;
  Boolean CoursMobile;
  TypeEnsembleCompactabilite Compactabilite;
  TypeGenreFractionnement Fractionnement = TypeGenreFractionnement::NonFractionnable;
  int32_t Place = 0;
  int32_t Duree = 0;
  int32_t NombreSemaines = 0;
  uint32_t IdentMatiere = 0;
  uint32_t IdentPonderationAvantApport = 0;
  uint32_t IdentPonderationApresApport = 0;
  uint32_t IdentPonderationT2 = 0;
  uint32_t IdentTypologie = 0;
  uint32_t IdentRegroupement = 0;
  TypeRaisonEchec RaisonEchec = TypeRaisonEchec::Indetermine;  // always Indetermine
  TColor Couleur = 0;
  TypeProtectionAcces Protection = TypeProtectionAcces::AccesLibre;
  uint32_t IdentProprietaire = 0;
  uint32_t IdentMemo = 0;
  uint32_t EffectifCours = 0;
  TypeGenreModifiant GenreCreateur = TypeGenreModifiant::dmUtilisateur;
  uint32_t IdentCreateur = 0;
  TypeGenreModifiant GenreDernierModifiant = TypeGenreModifiant::dmUtilisateur;
  uint32_t IdentDernierModifiant = 0;
  TDateTime DateModif = 0;
  uint32_t DerniereModif = 0;
  uint32_t IdentSite = 0;
  TypeStatusExportationVelmara StatusExportationVelmara = TypeStatusExportationVelmara::SPN_ExporterNotation;
  Boolean RespecterPauses;
  Boolean AppelOblig;
  QString Memo;
};
KS_TYPE_RECORD_DECLAREE(TypeNetCours)

// Files of 10.x and 11.x (E: TypeEtatCours) and files below 10.0.0 (E: the
// older state, its ordinal in one byte: 0 EnEchec, 1 Impose, 2 Pose, 3 APoser,
// anything else NonPlacable) share one layout: one weighting, the memo by the
// Ident of its row.
template <class E>
struct TypeNetCoursAncien {
  uint32_t Ident = 0;
  TypeParenteCours ParenteCours = TypeParenteCours::CoursPere;
  E Etat{};
  TypeDomaine DomaineCours;
  TypeDomaine DomainePotentiel;
  Boolean CoursMobile;
  TypeEnsembleCompactabilite Compactabilite;
  TypeGenreFractionnement Fractionnement = TypeGenreFractionnement::NonFractionnable;
  int32_t Place = 0;
  int32_t Duree = 0;
  int32_t NombreSemaines = 0;
  uint32_t IdentMatiere = 0;
  uint32_t IdentPonderation = 0;
  uint32_t IdentPonderationT2 = 0;
  uint32_t IdentTypologie = 0;
  uint32_t IdentRegroupement = 0;
  TypeRaisonEchec RaisonEchec = TypeRaisonEchec::Indetermine;
  TColor Couleur = 0;
  TypeProtectionAcces Protection = TypeProtectionAcces::AccesLibre;
  uint32_t IdentProprietaire = 0;
  uint32_t IdentMemo = 0;
  uint32_t EffectifCours = 0;
  TypeGenreModifiant GenreCreateur = TypeGenreModifiant::dmUtilisateur;
  uint32_t IdentCreateur = 0;
  TypeGenreModifiant GenreDernierModifiant = TypeGenreModifiant::dmUtilisateur;
  uint32_t IdentDernierModifiant = 0;
  TDateTime DateModif = 0;
  uint32_t DerniereModif = 0;
  uint32_t IdentSite = 0;
  TypeStatusExportationVelmara StatusExportationVelmara = TypeStatusExportationVelmara::SPN_ExporterNotation;
  Boolean RespecterPauses;
  Boolean AppelOblig;
};
using TypeNetCoursAvant12_0_0 = TypeNetCoursAncien<TypeEtatCours>;
using TypeNetCoursAvant10_0_0 = TypeNetCoursAncien<uint8_t>;
KS_TYPE_RECORD_DECLAREE(TypeNetCoursAvant12_0_0)
KS_TYPE_RECORD_DECLAREE(TypeNetCoursAvant10_0_0)

// The memo rows of a file below 12.0.0.
struct TypeNetMemoCours {
  uint32_t Ident = 0;
  QString Texte;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMemoCours)

// "SuppressionTableMemoCoursAvant12_0_0": the memo texts of a file below
// 12.0.0 by the Ident of their row, and the courses read before their memo
// row; once the whole file is read, each such course gets its text (the
// row rewritten in the table; an Ident no memo row had leaves it empty).
class TSuppressionTableMemoCoursAvant12_0_0 : public TObjetInterfacable, public virtual IConvertisseurPostLecture {
  KS_CLASSE_DECLAREE(TSuppressionTableMemoCoursAvant12_0_0, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostLecture)
 public:
  explicit TSuppressionTableMemoCoursAvant12_0_0(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  static QString Nom() { return QStringLiteral("SuppressionTableMemoCoursAvant12_0_0"); }

  void AjouterMemo(uint32_t AIdent, const QString& ATexte) { FMemos.insert(AIdent, ATexte); }
  // The text of memo row AIdentMemo into ATexte; false when no such row was read (yet).
  bool TexteMemo(uint32_t AIdentMemo, QString& ATexte) const;
  // Course AIdentCours waits for memo row AIdentMemo.
  void AttendreMemo(uint32_t AIdentCours, uint32_t AIdentMemo) { FEnAttente.emplace_back(AIdentCours, AIdentMemo); }
  void TraiterPostLecture(Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
  QHash<uint32_t, QString> FMemos;
  std::vector<std::pair<uint32_t, uint32_t>> FEnAttente;  // (course, memo) Idents
};

class TNetCours;
class TNetCoursAvant12_0_0;
class TNetCoursAvant10_0_0;
using TNetXiKSTypeCours = TNetXiKSColonnes<TNetCours, TypeCours, TypeNetCours>;
using TNetXiKSTypeCoursAvant12_0_0 = TNetXiKSAncien<TNetCoursAvant12_0_0, TNetCours, TypeNetCoursAvant12_0_0>;
using TNetXiKSTypeCoursAvant10_0_0 = TNetXiKSAncien<TNetCoursAvant10_0_0, TNetCours, TypeNetCoursAvant10_0_0>;

// Its column table: NetTableKS_Cours.cpp. Every reading ends with the
// re-placing step (ReplacerCoursKS).
class TNetCours : public TNetXiKSTypeCours {
  KS_CLASSE_DECLAREE(TNetCours, TNetXiKSTypeCours)
 public:
  using TNetXiKSTypeCours::TNetXiKSTypeCours;
  static const auto& Colonnes();
  void ApresLectureArticle(const TypeNetCours& AEnregistrement, TypeCours& ARecord, Ptr<IResultat>& AErreur);
  // A local course raises EExceptionSerialisationArticle ("Cours local").
  void AvantEcritureArticle(const TypeCours& ARecord, uint32_t ANumero, bool AMode);
};

// The re-placing step alone (nothing without a grid conversion on the base).
void ReplacerCoursKS(TBaseXiKS* ABase, TypeCours& ARecord);

// Differs in the one weighting (both before and after contribution) and
// the memo, found by the Ident of its row (LireMemoCoursAncienKS).
class TNetCoursAvant12_0_0 : public TNetXiKSTypeCoursAvant12_0_0 {
  KS_CLASSE_DECLAREE(TNetCoursAvant12_0_0, TNetXiKSTypeCoursAvant12_0_0)
 public:
  using TNetXiKSTypeCoursAvant12_0_0::TNetXiKSTypeCoursAvant12_0_0;
  static QStringList ChampsDifferents() { return {QStringLiteral("IdentPonderation")}; }
  static QStringList ChampsCompletes();
  void Completer(const TypeNetCoursAvant12_0_0& AAncien, TypeNetCours& ACourant, Ptr<IResultat>& AErreur);
  void ApresLectureArticle(const TypeNetCoursAvant12_0_0& AAncien, const TypeNetCours& ACourant, TypeCours& ARecord,
                    Ptr<IResultat>& AErreur);
};

// Differs as the layout below 12.0.0, and in the state, the older one.
class TNetCoursAvant10_0_0 : public TNetXiKSTypeCoursAvant10_0_0 {
  KS_CLASSE_DECLAREE(TNetCoursAvant10_0_0, TNetXiKSTypeCoursAvant10_0_0)
 public:
  using TNetXiKSTypeCoursAvant10_0_0::TNetXiKSTypeCoursAvant10_0_0;
  static QStringList ChampsDifferents() { return {QStringLiteral("IdentPonderation"), QStringLiteral("Etat")}; }
  static QStringList ChampsCompletes();
  void Completer(const TypeNetCoursAvant10_0_0& AAncien, TypeNetCours& ACourant, Ptr<IResultat>& AErreur);
  void ApresLectureArticle(const TypeNetCoursAvant10_0_0& AAncien, const TypeNetCours& ACourant, TypeCours& ARecord,
                    Ptr<IResultat>& AErreur);
};

// The memo table: each row handed to the converter, none kept.
using TNetXiKSTypeAncienMemoCours = TNetXiKSTypeAncien<TypeNetMemoCours, TypeNetMemoCours>;
class TNetMemoCours : public TNetXiKSTypeAncienMemoCours {
  KS_CLASSE_DECLAREE(TNetMemoCours, TNetXiKSTypeAncienMemoCours)
 public:
  using TNetXiKSTypeAncienMemoCours::TNetXiKSTypeAncienMemoCours;
  void ConvertirLecture(const TypeNetMemoCours& AEnregistrement, TypeNetMemoCours& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

// --- participations --------------------------------------------------------------------

struct TypeNetRelationCours {
  uint32_t Ident = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentCours = 0;
  int32_t NumeroOrdre = 0;
  TypeDomaine DomaineRelation;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationCours)

struct TypeNetRelationCoursAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentCours = 0;
  TypeDomaine DomaineRelation;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationCoursAvant12_0_0)

class TNetRelationCours;
class TNetRelationCoursAvant12_0_0;
using TNetXiKSTypeRelationCours = TNetXiKSColonnes<TNetRelationCours, TypeRelationCours, TypeNetRelationCours>;
using TNetXiKSTypeAncienRelationCours =
    TNetXiKSAncien<TNetRelationCoursAvant12_0_0, TNetRelationCours, TypeNetRelationCoursAvant12_0_0>;

class TNetRelationCours : public TNetXiKSTypeRelationCours {
  KS_CLASSE_DECLAREE(TNetRelationCours, TNetXiKSTypeRelationCours)
 public:
  using TNetXiKSTypeRelationCours::TNetXiKSTypeRelationCours;
  static const auto& Colonnes();
  // A local participation raises EExceptionSerialisationArticle ("Relation cours locale").
  void AvantEcritureArticle(const TypeRelationCours& ARecord, uint32_t ANumero, bool AMode);
};

// Differs in the order number it lacks: 1 + the participations of the same
// resource in the same course already read.
class TNetRelationCoursAvant12_0_0 : public TNetXiKSTypeAncienRelationCours {
  KS_CLASSE_DECLAREE(TNetRelationCoursAvant12_0_0, TNetXiKSTypeAncienRelationCours)
 public:
  using TNetXiKSTypeAncienRelationCours::TNetXiKSTypeAncienRelationCours;
  void ApresLectureArticle(const TypeNetRelationCoursAvant12_0_0& AAncien, const TypeNetRelationCours& ACourant,
                    TypeRelationCours& ARecord, Ptr<IResultat>& AErreur);
};

// --- kinship ---------------------------------------------------------------------------

struct TypeNetRelationParenteCours {
  uint32_t Ident = 0;
  uint32_t IdentCoursPere = 0;
  uint32_t IdentCoursFils = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationParenteCours)

class TNetRelationParenteCours;
using TNetXiKSTypeRelationParenteCours =
    TNetXiKSColonnes<TNetRelationParenteCours, TypeRelationParenteCours, TypeNetRelationParenteCours>;

class TNetRelationParenteCours : public TNetXiKSTypeRelationParenteCours {
  KS_CLASSE_DECLAREE(TNetRelationParenteCours, TNetXiKSTypeRelationParenteCours)
 public:
  using TNetXiKSTypeRelationParenteCours::TNetXiKSTypeRelationParenteCours;
  static const auto& Colonnes();
};

// --- groupings -------------------------------------------------------------------------

struct TypeNetRegroupementCours {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRegroupementCours)

struct TypeNetRegroupementCoursAvant11_0_0 {
  uint32_t Ident = 0;
  TypeChaineCourte8 Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRegroupementCoursAvant11_0_0)

class TNetRegroupementCours;
class TNetRegroupementCoursAvant11_0_0;
using TNetXiKSTypeRegroupementCours =
    TNetXiKSColonnes<TNetRegroupementCours, TypeRegroupementCours, TypeNetRegroupementCours>;
using TNetXiKSTypeAncienRegroupementCours =
    TNetXiKSAncien<TNetRegroupementCoursAvant11_0_0, TNetRegroupementCours, TypeNetRegroupementCoursAvant11_0_0>;

class TNetRegroupementCours : public TNetXiKSTypeRegroupementCours {
  KS_CLASSE_DECLAREE(TNetRegroupementCours, TNetXiKSTypeRegroupementCours)
 public:
  using TNetXiKSTypeRegroupementCours::TNetXiKSTypeRegroupementCours;
  static const auto& Colonnes();
};

// Differs in Nom, a short string.
class TNetRegroupementCoursAvant11_0_0 : public TNetXiKSTypeAncienRegroupementCours {
  KS_CLASSE_DECLAREE(TNetRegroupementCoursAvant11_0_0, TNetXiKSTypeAncienRegroupementCours)
 public:
  using TNetXiKSTypeAncienRegroupementCours::TNetXiKSTypeAncienRegroupementCours;
  static QStringList ChampsDifferents() { return {QStringLiteral("Nom")}; }
  void ApresLectureArticle(const TypeNetRegroupementCoursAvant11_0_0& AAncien, const TypeNetRegroupementCours& ACourant,
                    TypeRegroupementCours& ARecord, Ptr<IResultat>& AErreur);
};

// --- curriculum links ------------------------------------------------------------------

struct TypeNetRelationCoursCursus {
  uint32_t Ident = 0;
  uint32_t IdentCours = 0;
  uint32_t IdentCursus = 0;
  uint32_t IdentModule = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationCoursCursus)

struct TypeNetRelationCoursCursusAvant11_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentCours = 0;
  uint32_t IdentCursus = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationCoursCursusAvant11_0_0)

class TNetRelationCoursCursus;
class TNetRelationCoursCursusAvant11_0_0;
using TNetXiKSTypeRelationCoursCursus =
    TNetXiKSColonnes<TNetRelationCoursCursus, TypeRelationCoursCursus, TypeNetRelationCoursCursus>;
using TNetXiKSTypeAncienRelationCoursCursus =
    TNetXiKSAncien<TNetRelationCoursCursusAvant11_0_0, TNetRelationCoursCursus, TypeNetRelationCoursCursusAvant11_0_0>;

class TNetRelationCoursCursus : public TNetXiKSTypeRelationCoursCursus {
  KS_CLASSE_DECLAREE(TNetRelationCoursCursus, TNetXiKSTypeRelationCoursCursus)
 public:
  using TNetXiKSTypeRelationCoursCursus::TNetXiKSTypeRelationCoursCursus;
  static const auto& Colonnes();
};

// Differs in the module it lacks: the greatest of the curriculum's modules
// carrying the course's subject; 0 when none.
class TNetRelationCoursCursusAvant11_0_0 : public TNetXiKSTypeAncienRelationCoursCursus {
  KS_CLASSE_DECLAREE(TNetRelationCoursCursusAvant11_0_0, TNetXiKSTypeAncienRelationCoursCursus)
 public:
  using TNetXiKSTypeAncienRelationCoursCursus::TNetXiKSTypeAncienRelationCoursCursus;
  void ApresLectureArticle(const TypeNetRelationCoursCursusAvant11_0_0& AAncien, const TypeNetRelationCoursCursus& ACourant,
                    TypeRelationCoursCursus& ARecord, Ptr<IResultat>& AErreur);
};

// --- unavailabilities ------------------------------------------------------------------

class TNetDisponibiliteCours;
using TNetXiKSTypeDisponibiliteCours =
    TNetXiKSColonnes<TNetDisponibiliteCours, TypeDisponibiliteCours, TypeNetDisponibilite>;

class TNetDisponibiliteCours : public TNetXiKSTypeDisponibiliteCours {
  KS_CLASSE_DECLAREE(TNetDisponibiliteCours, TNetXiKSTypeDisponibiliteCours)
 public:
  using TNetXiKSTypeDisponibiliteCours::TNetXiKSTypeDisponibiliteCours;
  static const auto& Colonnes();
  // Under a grid conversion, an interval that no longer fits abandons the row ("Indispo hors grille").
  void ApresLectureArticle(const TypeNetDisponibilite& AEnregistrement, TypeDisponibiliteCours& ARecord,
                    Ptr<IResultat>& AErreur);
};

// --- protections -----------------------------------------------------------------------

struct TypeNetProtectionCours {
  uint32_t Ident = 0;
  uint32_t IdentCours = 0;
  TypeNetAdministre NetAdministre;
};
KS_TYPE_RECORD_DECLAREE(TypeNetProtectionCours)

class TNetProtectionCours;
using TNetXiKSTypeProtectionCours = TNetXiKSColonnes<TNetProtectionCours, TypeProtectionCours, TypeNetProtectionCours>;

class TNetProtectionCours : public TNetXiKSTypeProtectionCours {
  KS_CLASSE_DECLAREE(TNetProtectionCours, TNetXiKSTypeProtectionCours)
 public:
  using TNetXiKSTypeProtectionCours::TNetXiKSTypeProtectionCours;
  static const auto& Colonnes();
};

// The SQL text of an export status ("SVM_ExporterNotation"...), which the
// course models' export shares.
// The table of an author's kind (the user copies, the resources; nil for
// another kind), which the authors of cancellations and absences share.
namespace net_table_cours {
QString StatusExportationNTC(TypeStatusExportationVelmara AStatus);
TXiClientServeur_* TableModifiantNTC(TBaseXiKS* ABase, TypeGenreModifiant AGenre);
}  // namespace net_table_cours

}  // namespace ks
