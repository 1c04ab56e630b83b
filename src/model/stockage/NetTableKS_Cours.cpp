/*
 * Describes how courses and the tables around them (participations, kinship, groupings, curriculum
 * links, unavailabilities, protections) pass between stored records and the base's rows, and which
 * SQL columns they fill. For each table an instanciator creates a descriptor, whose Colonnes()
 * pairs the fields of the stored record with those of the row. Descriptors of older layouts fill
 * in what their records lack, then share the column list of the current one. Hooks run after a row
 * is read or before it is written to adapt places to a changed time grid, number participations,
 * find modules and refuse local rows. Memos of old files pass through a converter shared by two
 * tables, and finished once reading is over.
 */
#include "model/stockage/NetTableKS_Cours.h"

#include <algorithm>

#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesNotation.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetCours, Ident, ParenteCours, Etat, DomaineCours, DomainePotentiel, CoursMobile, Compactabilite,
               Fractionnement, Place, Duree, NombreSemaines, IdentMatiere, IdentPonderationAvantApport,
               IdentPonderationApresApport, IdentPonderationT2, IdentTypologie, IdentRegroupement, RaisonEchec, Couleur,
               Protection, IdentProprietaire, IdentMemo, EffectifCours, GenreCreateur, IdentCreateur,
               GenreDernierModifiant, IdentDernierModifiant, DateModif, DerniereModif, IdentSite,
               StatusExportationVelmara, RespecterPauses, AppelOblig, Memo)
KS_TYPE_RECORD_DEFINIE(TypeNetCoursAvant12_0_0, Ident, ParenteCours, Etat, DomaineCours, DomainePotentiel, CoursMobile,
               Compactabilite, Fractionnement, Place, Duree, NombreSemaines, IdentMatiere, IdentPonderation,
               IdentPonderationT2, IdentTypologie, IdentRegroupement, RaisonEchec, Couleur, Protection,
               IdentProprietaire, IdentMemo, EffectifCours, GenreCreateur, IdentCreateur, GenreDernierModifiant,
               IdentDernierModifiant, DateModif, DerniereModif, IdentSite, StatusExportationVelmara, RespecterPauses,
               AppelOblig)
KS_TYPE_RECORD_DEFINIE(TypeNetCoursAvant10_0_0, Ident, ParenteCours, Etat, DomaineCours, DomainePotentiel, CoursMobile,
               Compactabilite, Fractionnement, Place, Duree, NombreSemaines, IdentMatiere, IdentPonderation,
               IdentPonderationT2, IdentTypologie, IdentRegroupement, RaisonEchec, Couleur, Protection,
               IdentProprietaire, IdentMemo, EffectifCours, GenreCreateur, IdentCreateur, GenreDernierModifiant,
               IdentDernierModifiant, DateModif, DerniereModif, IdentSite, StatusExportationVelmara, RespecterPauses,
               AppelOblig)
KS_TYPE_RECORD_DEFINIE(TypeNetMemoCours, Ident, Texte)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationCours, Ident, IdentRessource, IdentCours, NumeroOrdre, DomaineRelation)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationCoursAvant12_0_0, Ident, IdentRessource, IdentCours, DomaineRelation)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationParenteCours, Ident, IdentCoursPere, IdentCoursFils)
KS_TYPE_RECORD_DEFINIE(TypeNetRegroupementCours, Ident, Nom)
KS_TYPE_RECORD_DEFINIE(TypeNetRegroupementCoursAvant11_0_0, Ident, Nom)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationCoursCursus, Ident, IdentCours, IdentCursus, IdentModule)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationCoursCursusAvant11_0_0, Ident, IdentCours, IdentCursus)
KS_TYPE_RECORD_DEFINIE(TypeNetProtectionCours, Ident, IdentCours, NetAdministre)

KS_CHAINE_RESSOURCE(NetTableKS_Cours, CoursLocal, "Cours local")
KS_CHAINE_RESSOURCE(NetTableKS_Cours, RelationCoursLocale, "Relation cours locale")
KS_CHAINE_RESSOURCE(NetTableKS_Cours, IndispoHorsGrille, "Indispo hors grille")

namespace net_table_cours {

// Gives the text for the STATUSEXPORTATIONVELMARA column. The texts begin with SVM_ where the
// enumerators begin with SPN_, so they are spelled out one by one and cannot be derived from the
// enumerators' names: SPN_ExporterZOL gives SVM_ExporterZOL.
QString StatusExportationNTC(TypeStatusExportationVelmara AStatus) {
  switch (AStatus) {
    case TypeStatusExportationVelmara::SPN_ExporterNotation: return QStringLiteral("SVM_ExporterNotation");
    case TypeStatusExportationVelmara::SPN_ExporterZOL: return QStringLiteral("SVM_ExporterZOL");
    case TypeStatusExportationVelmara::SPN_NonExporte: return QStringLiteral("SVM_NonExporte");
    case TypeStatusExportationVelmara::SPN_ExporterSeulementNotation:
      return QStringLiteral("SVM_ExporterSeulementNotation");
  }
  // Reached for a value that is none of the enumerators above: the text is then a null string. As
  // the switch has no default branch, a compiler can warn when an enumerator is added without its
  // text.
  return {};
}

// The table of an author's kind: the user copies or the resources; nil for another kind.
TXiClientServeur_* TableModifiantNTC(TBaseXiKS* ABase, TypeGenreModifiant AGenre) {
  // TNetCours::Colonnes() hands this function to the two author fields, as the table an author
  // belongs to is known only row by row, from the stored kind.
  if (!ABase) return nullptr;
  switch (AGenre) {
    case TypeGenreModifiant::dmUtilisateur: return ABase->XiCopieUtilisateur();
    case TypeGenreModifiant::dmRessource: return ABase->XiRessource();
  }
  return nullptr;
}

// Finds the memo converter through the descriptor, so that the course rows and the memo rows reach
// the same object although they belong to different tables. The result is null without a
// dictionary, or when the entry found is not of this type; callers test it before use.
TSuppressionTableMemoCoursAvant12_0_0* ConvertisseurMemosNTC(const TNetXi& ADescripteur) {
  TDictionnaireConvertisseurs* convertisseurs = ADescripteur.Convertisseurs();
  if (!convertisseurs) return nullptr;
  return dynamic_cast<TSuppressionTableMemoCoursAvant12_0_0*>(
      convertisseurs->Get(TSuppressionTableMemoCoursAvant12_0_0::Nom()));
}

// Adds the memo converter to ANetBase's dictionary (below 12.0.0, once).
void DeclarerConvertisseurMemosNTC(TNetBase* ANetBase) {
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  if (!convertisseurs || !(ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0, 0})) return;
  // Both the course and the memo instanciators come here, in either order. The second call must
  // leave the first converter in place, since both tables have to share the memos and the waiting
  // list it holds.
  if (convertisseurs->ContainsKey(TSuppressionTableMemoCoursAvant12_0_0::Nom())) return;
  // The dynamic_cast yields null when the base is of another type; TraiterPostLecture tests FBase
  // for that reason before it looks for the courses.
  convertisseurs->AjouterConvertisseur(
      TSuppressionTableMemoCoursAvant12_0_0::Nom(),
      NouveauDetenu<TSuppressionTableMemoCoursAvant12_0_0>(dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi())));
}

// The default weighting and typology of the base's tables.
uint32_t PonderationParDefautNTC(TXiPonderation& ATable) { return ATable.NumeroPonderationParDefaut(); }
// Like the function above, a plain function that takes the table, so that its address can be given
// to a Reference entry in TNetCours::Colonnes() as the source of the default.
uint32_t TypologieParDefautNTC(TXiTypologieCours& ATable) { return ATable.NumeroTypologieParDefaut(); }

// Tells whether a state means that the course stands at a place in the grid. ReplacerCoursKS tries
// to convert a place for these three states alone; EnEchec and APoser, for instance, are not among
// them.
bool EtatPlaceNTC(TypeEtatCours AEtat) {
  return AEtat == TypeEtatCours::Impose || AEtat == TypeEtatCours::TjsPose || AEtat == TypeEtatCours::Pose;
}

}  // namespace net_table_cours

using namespace net_table_cours;

// --- the memo converter ----------------------------------------------------------------

bool TSuppressionTableMemoCoursAvant12_0_0::TexteMemo(uint32_t AIdentMemo, QString& ATexte) const {
  // Looks the key up without inserting it. The boolean separates a memo that is absent from one
  // whose text is empty, and ATexte is left untouched when nothing is found, so a caller's field
  // keeps its value.
  const auto it = FMemos.constFind(AIdentMemo);
  if (it == FMemos.constEnd()) return false;
  ATexte = it.value();
  return true;
}

// Second half of the memo conversion, for courses whose row was read before their memo row. It
// must run when both tables are complete: FMemos then holds the texts, and the courses can be
// found by their Ident. Each pair in FEnAttente joins a course's Ident to a memo's Ident.
void TSuppressionTableMemoCoursAvant12_0_0::TraiterPostLecture(Ptr<IResultat>& AErreur) {
  TXiCours* cours = FBase ? FBase->XiCours() : nullptr;
  if (!cours) return;
  for (const auto& [identCours, identMemo] : FEnAttente) {
    QString texte;
    if (!TexteMemo(identMemo, texte)) continue;  // no such memo row: the memo stays empty
    // The waiting list holds stored Idents, while the table is addressed by row number, hence the
    // translation. 0 means that no row has this Ident.
    const uint32_t numero = cours->NumeroDepuisIdent(identCours);
    if (numero == 0) continue;  // the course was not kept
    // The try block is inside the loop so that a failure on one course is added to AErreur and the
    // following courses still receive their memo.
    try {
      // Reads the whole row back and changes one field, so that what ReplacerCoursKS and the other
      // reading steps put into the course is kept.
      TypeCours c = cours->Lire(numero);
      c.Memo = texte;
      // Only the text changes, no reference: written as reading writes rows.
      cours->MettreAJour(numero, c);
    } catch (const Exception& e) {
      AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
    }
  }
  // Empties the list, so that a second call finds nothing to do. FMemos is left as it is.
  FEnAttente.clear();
}

// Each old memo row is diverted into the converter under its own Ident, then given up by means of
// an abandon error with no text. An error already present in AErreur is left in place. Without a
// converter the text is dropped, and the row is given up all the same.
void TNetMemoCours::ConvertirLecture(const TypeNetMemoCours& AEnregistrement, TypeNetMemoCours&,
                                     Ptr<IResultat>& AErreur) {
  if (TSuppressionTableMemoCoursAvant12_0_0* memos = ConvertisseurMemosNTC(*this))
    memos->AjouterMemo(AEnregistrement.Ident, AEnregistrement.Texte);
  // No table: the row is never kept.
  if (!AErreur) AErreur = Nouveau<TErreurAbandonLectureArticle>(QString());
}

// --- courses ---------------------------------------------------------------------------

void ReplacerCoursKS(TBaseXiKS* ABase, TypeCours& ARecord) {
  // Most reads convert no grid: the time parameters are not looked for then.
  TGestionConversionGrilleHoraire* conversion = ABase ? ConversionGrille(ABase) : nullptr;
  // Without a grid conversion the course keeps its place, duration and state exactly as stored.
  // Everything below, including the final reset to unplaced, concerns a changed grid alone.
  if (!conversion) return;
  // Two sources are combined below: the base's time parameters describe the new grid, and the
  // conversion object remembers the old one. Place numbers of the two must not be mixed, since the
  // same number can mean another moment.
  ITempsGrille* temps = ABase->ParametresTemps();
  if (!temps) return;
  const int64_t placesParJour = temps->GetPlacesParJour();
  const int64_t placesParHeure = temps->GetPlacesParHeure();
  const int32_t nonPlace = temps->GetNonPlace();
  const int64_t anciennesPlacesParHeure = conversion->PlacesParHeureAConvertir();
  const int32_t ancienneNonPlace = conversion->NonPlaceAConvertir();
  // 1. The state as read.
  const TypeEtatCours etatLu = ARecord.Etat;
  // 2. The duration in the new grid: at least 1, at most a day (a damaged
  //    stored grid leaves it as it is).
  if (anciennesPlacesParHeure > 0) {
    // A rule of three computed in 64 bits, so the product cannot overflow before the division.
    // Going from 2 to 4 places per hour, a duration of 3 becomes 4 * 3 / 2 = 6. The division
    // truncates: from 4 to 2 places per hour, 3 becomes 2 * 3 / 4 = 1.
    int64_t duree = placesParHeure * int64_t(ARecord.Duree) / anciennesPlacesParHeure;
    // A short course can be truncated to nothing: from 4 places per hour to 1, a duration of 3
    // gives 3 / 4 = 0 and is raised to 1, so that it still takes up a place.
    if (duree < 1) duree = 1;
    // From 1 place per hour to 4, a duration of 12 gives 48; with 40 places in the new day it is
    // cut to 40.
    if (duree > placesParJour) duree = placesParJour;
    ARecord.Duree = int32_t(duree);
  }
  // 3 and 4. The place: the old non-place becomes the new one whatever the
  // course's kind and state (so that the conversion leaves it unplaced); a
  // placed course keeps its day and place in the day when they still exist.
  int32_t place = ARecord.Place;
  // Tested before the state, as the old non-place is a marker and not a position: passed to
  // ConvertirPlace, it would be treated as a real place.
  if (ARecord.Place == ancienneNonPlace) {
    place = nonPlace;
  } else if (EtatPlaceNTC(etatLu)) {
    int32_t nouvelle = 0;
    // ARecord.Duree is already in places of the new grid here, so the duration step must stay
    // ahead of this one. nouvelle is used only when the conversion succeeds.
    if (conversion->ConvertirPlace(ARecord.Place, ARecord.Duree, nouvelle)) {
      place = nouvelle;
    } else {
      // A mobile course that is not a father loses its domain when its place no longer exists; a
      // father, or a course that is not mobile, keeps it. This has to come before
      // SetInfosDeReplacement, which records the domain as it stands after this line.
      if (ARecord.CoursMobile && ARecord.ParenteCours != TypeParenteCours::CoursPere) ARecord.DomaineCours = {};
      place = nonPlace;
      ARecord.Etat = TypeEtatCours::EnEchec;
    }
  }
  // 5. Where the course stood, for the conversion to place it again.
  conversion->SetInfosDeReplacement(ARecord.Ident, TypeInfosPositionCours{place, etatLu, ARecord.DomaineCours});
  // 6. The course leaves reading unplaced.
  ARecord.Place = nonPlace;
  // Applies also to a course whose place was converted without trouble: from here on its row shows
  // no position, and the information recorded above is what allows it to be placed again.
  ARecord.Etat = TypeEtatCours::APoser;
}

// The single list that ties a stored course to its row and to its SQL columns. References change
// from a stored Ident to a row number through the table named in each entry. An author takes two
// stored fields, kind and Ident, joined into one field of the row; their SQL columns are declared
// apart by ColonneSeule, without a foreign key, since the target table depends on the kind.
const auto& TNetCours::Colonnes() {
  using N = TypeNetCours;
  using X = TypeCours;
  using enum TypeRegleReference;
  // Built at the first call and kept for the life of the program; callers receive a reference to
  // this one object. Nothing that depends on a particular base may go in, which is why tables and
  // defaults are given as member pointers and functions.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_COURS")
          .Colonnes("IDENT, PARENTECOURS, ETAT, DOMAINECOURS, DOMAINEPOTENTIEL, COURSMOBILE, COMPACTABILITE, "
                    "FRACTIONNEMENT, PLACE, DUREE, NOMBRESEMAINES, IDENTMATIERE, IDENTPONDERATIONAVANTAPPORT, "
                    "IDENTPONDERATIONAPRESAPPORT, IDENTPONDERATIONT2, IDENTTYPOLOGIE, IDENTREGROUPEMENT, RAISONECHEC, "
                    "COULEUR, PROTECTION, IDENTPROPRIETAIRE, MEMO, EFFECTIFCOURS, GENRECREATEUR, "
                    // The creator's Ident after the last modifier's kind: each column is filled by its name.
                    "IDENTDERNIERMODIFIANT, GENREDERNIERMODIFIANT, IDENTCREATEUR, DATEMODIF, DERNIEREMODIF, "
                    "IDENTSITE, STATUSEXPORTATIONVELMARA, RESPECTERPAUSES, APPELOBLIG")
          .Cles("FK_COURSMATIERE, FK_COURSPONDERATIONAVANTAPPORT, FK_COURSPONDERATIONAPRESAPPORT, "
                "FK_COURSPONDERATIONT2, FK_COURSTYPOLOGIE, FK_COURSREGROUPEMENT, FK_COURSSITE, FK_COURSPROPRIETAIRE"),
      Vide(),
      Ident<&N::Ident, &X::Ident>("PK_KAL_COURS"),
      Copie<&N::ParenteCours, &X::ParenteCours>(SqlTexte("PARENTECOURS", 50, &ParenteCoursEnChaine)),
      Copie<&N::Etat, &X::Etat>(SqlTexte("ETAT", 50, &EtatCoursEnChaine)),
      Copie<&N::DomaineCours, &X::DomaineCours>(SqlDomaine("DOMAINECOURS")),
      Copie<&N::DomainePotentiel, &X::DomainePotentiel>(SqlDomaine("DOMAINEPOTENTIEL")),
      Copie<&N::CoursMobile, &X::CoursMobile>(SqlBooleen("COURSMOBILE")),
      Copie<&N::Compactabilite, &X::Compactabilite>(
          SqlTexte("COMPACTABILITE", 255, &EnsembleGenresCompactabiliteEnChaine)),
      Copie<&N::Fractionnement, &X::Fractionnement>(SqlTexte("FRACTIONNEMENT", 50, &GenreFractionnementEnChaine)),
      Copie<&N::Place, &X::Place>(SqlEntier("PLACE")),
      Copie<&N::Duree, &X::Duree>(SqlEntier("DUREE")),
      Copie<&N::NombreSemaines, &X::NombreSemaines>(SqlEntier("NOMBRESEMAINES")),
      Reference<&N::IdentMatiere, &X::NumeroMatiere, &TBaseXiKS::XiMatiere>(
          RR_Tolerante, RR_Obligatoire, SqlReference("IDENTMATIERE", NonNul), Cle("FK_COURSMATIERE", "TXiMatiere")),
      Reference<&N::IdentPonderationAvantApport, &X::NumeroPonderationAvantApport, &TBaseXiKS::XiPonderation>(
          RR_ToleranteAvecDefaut, RR_Obligatoire, SqlReference("IDENTPONDERATIONAVANTAPPORT", NonNul),
          Cle("FK_COURSPONDERATIONAVANTAPPORT", "TXiPonderation"), &PonderationParDefautNTC),
      Reference<&N::IdentPonderationApresApport, &X::NumeroPonderationApresApport, &TBaseXiKS::XiPonderation>(
          RR_ToleranteAvecDefaut, RR_Obligatoire, SqlReference("IDENTPONDERATIONAPRESAPPORT", NonNul),
          Cle("FK_COURSPONDERATIONAPRESAPPORT", "TXiPonderation"), &PonderationParDefautNTC),
      Reference<&N::IdentPonderationT2, &X::NumeroPonderationT2, &TBaseXiKS::XiPonderation>(
          RR_ToleranteAvecDefaut, RR_Obligatoire, SqlReference("IDENTPONDERATIONT2", NonNul),
          Cle("FK_COURSPONDERATIONT2", "TXiPonderation"), &PonderationParDefautNTC),
      Reference<&N::IdentTypologie, &X::NumeroTypologie, &TBaseXiKS::XiTypologieCours>(
          RR_ZeroGardeSinonX, RR_Optionnelle, SqlReference("IDENTTYPOLOGIE", NonNul),
          Cle("FK_COURSTYPOLOGIE", "TXiTypologieCours"), &TypologieParDefautNTC),
      Reference<&N::IdentRegroupement, &X::NumeroRegroupement, &TBaseXiKS::XiRegroupementCours>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTREGROUPEMENT"),
          Cle("FK_COURSREGROUPEMENT", "TXiRegroupementCours")),
      FixeLu<&X::RaisonEchec>(TypeRaisonEchec::Indetermine),  // not carried
      FixeEcrit<&N::RaisonEchec>(TypeRaisonEchec::Indetermine, SqlTexte("RAISONECHEC", 50, &RaisonEchecEnChaine)),
      Copie<&N::Couleur, &X::Couleur>(SqlCouleur("COULEUR")),
      Copie<&N::Protection, &X::Protection>(SqlTexte("PROTECTION", 50, &IdentifiantEnum<TypeProtectionAcces>)),
      Reference<&N::IdentProprietaire, &X::Proprietaire, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTPROPRIETAIRE"),
          Cle("FK_COURSPROPRIETAIRE", "TXiCopieUtilisateur")),
      FixeEcrit<&N::IdentMemo>(0),  // the memo travels in Memo
      Copie<&N::EffectifCours, &X::EffectifCours>(SqlCardinal("EFFECTIFCOURS")),
      // An author may be 0 (a lost one is set to 0 rather than the course
      // deleted): 0 is written as 0, so that such a course is not lost.
      Modifiant<&N::GenreCreateur, &N::IdentCreateur, &X::Createur, &TableModifiantNTC>(RR_Tolerante, RR_Optionnelle),
      Modifiant<&N::GenreDernierModifiant, &N::IdentDernierModifiant, &X::DernierModifiant, &TableModifiantNTC>(
          RR_Tolerante, RR_Optionnelle),
      ColonneSeule<&N::GenreCreateur>(SqlTexte("GENRECREATEUR", 50, &GenreModifiantEnChaine)),
      ColonneSeule<&N::IdentCreateur>(SqlReference("IDENTCREATEUR")),
      ColonneSeule<&N::GenreDernierModifiant>(SqlTexte("GENREDERNIERMODIFIANT", 50, &GenreModifiantEnChaine)),
      ColonneSeule<&N::IdentDernierModifiant>(SqlReference("IDENTDERNIERMODIFIANT")),
      Copie<&N::DateModif, &X::DateModif>(SqlDate("DATEMODIF")),
      Copie<&N::DerniereModif, &X::DerniereModif>(SqlCardinal("DERNIEREMODIF")),
      Reference<&N::IdentSite, &X::NumeroSite, &TBaseXiKS::XiSite>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTSITE"), Cle("FK_COURSSITE", "TXiSite")),
      FixeLu<&X::Persistance>(TypePersistance::epBase),
      Copie<&N::StatusExportationVelmara, &X::StatusExportationVelmara>(
          SqlTexte("STATUSEXPORTATIONVELMARA", 50, &StatusExportationNTC)),
      Copie<&N::RespecterPauses, &X::RespecterPauses>(SqlBooleen("RESPECTERPAUSES")),
      Copie<&N::AppelOblig, &X::AppelOblig>(SqlBooleen("APPELOBLIG")),
      // The current layout carries its memo; its IdentMemo is never looked up.
      Copie<&N::Memo, &X::Memo>(SqlTexte("MEMO", 255)));
  // A row that has been read gets epBase as its Persistance, whatever the file holds, as the
  // stored record has no such field. AvantEcritureArticle relies on this to tell rows of the base
  // from local ones.
  return colonnes;
}

// In the current layout the memo arrives through its own column, so the time grid is the one thing
// left to adapt. The two older layouts call the same function, which keeps the replacement rules
// identical for all three.
void TNetCours::ApresLectureArticle(const TypeNetCours&, TypeCours& ARecord, Ptr<IResultat>&) {
  ReplacerCoursKS(BaseXiKS(), ARecord);
}

// Stops a local course by an exception before its record is written. Courses read from a file
// carry epBase and pass.
void TNetCours::AvantEcritureArticle(const TypeCours& ARecord, uint32_t, bool) {
  if (ARecord.Persistance == TypePersistance::epLocale)
    throw EExceptionSerialisationArticle(Nouveau<TErreur>(NetTableKS_Cours_RS_CoursLocal()).get());
}
// Colonnes() has a deduced return type, so it cannot be used before its body has been seen. This
// instantiation must therefore stay below the definition; the same holds for the other
// descriptors.
template class TNetXiKSColonnes<TNetCours, TypeCours, TypeNetCours>;

namespace net_table_cours {
// An older course's memo: its text when its row was read already, else
// awaited until the whole file is read (the converter gives it then).
void LireMemoCoursAncienNTC(const TNetXiKS& ADescripteur, const TypeNetCours& ACourant, TypeCours& ARecord) {
  // An Ident of 0 means that the course has no memo; it must not enter the waiting list.
  if (ACourant.IdentMemo == 0) return;
  // Covers both orders of the tables in the file. For course 12 with memo 7: if memo 7 was read
  // already, its text goes straight into ARecord.Memo; if not, the pair (12, 7) waits for
  // TraiterPostLecture. Without a converter the memo is left alone.
  if (TSuppressionTableMemoCoursAvant12_0_0* memos = ConvertisseurMemosNTC(ADescripteur))
    if (!memos->TexteMemo(ACourant.IdentMemo, ARecord.Memo)) memos->AttendreMemo(ACourant.Ident, ACourant.IdentMemo);
}
}  // namespace net_table_cours

// Names the current fields that the old record cannot supply by itself. The list must match what
// Completer assigns: a field added to one has to be added to the other.
QStringList TNetCoursAvant12_0_0::ChampsCompletes() {
  return {QStringLiteral("IdentPonderationAvantApport"), QStringLiteral("IdentPonderationApresApport")};
}

// The older layout has a single weighting where the current one has two. Both receive the same
// Ident, so an old value of 5 gives 5 before and 5 after, and the references are then resolved as
// for a current course.
void TNetCoursAvant12_0_0::Completer(const TypeNetCoursAvant12_0_0& AAncien, TypeNetCours& ACourant,
                                     Ptr<IResultat>&) {
  ACourant.IdentPonderationAvantApport = ACourant.IdentPonderationApresApport = AAncien.IdentPonderation;
}

// The memo step writes only ARecord.Memo and the replacement step does not touch it, so neither
// depends on the other. A memo that has to wait is added later to the row as this method leaves
// it.
void TNetCoursAvant12_0_0::ApresLectureArticle(const TypeNetCoursAvant12_0_0&, const TypeNetCours& ACourant,
                                        TypeCours& ARecord, Ptr<IResultat>&) {
  LireMemoCoursAncienNTC(*this, ACourant, ARecord);
  ReplacerCoursKS(BaseXiKS(), ARecord);
}
template class TNetXiKSAncien<TNetCoursAvant12_0_0, TNetCours, TypeNetCoursAvant12_0_0>;

// Etat is listed although the old record has a field of that name: its values follow another
// enumeration and cannot be copied as they are.
QStringList TNetCoursAvant10_0_0::ChampsCompletes() {
  return {QStringLiteral("IdentPonderationAvantApport"), QStringLiteral("IdentPonderationApresApport"),
          QStringLiteral("Etat")};
}

void TNetCoursAvant10_0_0::Completer(const TypeNetCoursAvant10_0_0& AAncien, TypeNetCours& ACourant,
                                     Ptr<IResultat>&) {
  ACourant.IdentPonderationAvantApport = ACourant.IdentPonderationApresApport = AAncien.IdentPonderation;
  // The stored value is first taken as a state of the old enumeration, then translated. This
  // happens before ApresLectureArticle, so ReplacerCoursKS compares states of the current
  // enumeration.
  ACourant.Etat = EtatCoursDepuisAvant10(TypeEtatCoursAvant_10_0_0(AAncien.Etat));
}

void TNetCoursAvant10_0_0::ApresLectureArticle(const TypeNetCoursAvant10_0_0&, const TypeNetCours& ACourant,
                                        TypeCours& ARecord, Ptr<IResultat>&) {
  LireMemoCoursAncienNTC(*this, ACourant, ARecord);
  ReplacerCoursKS(BaseXiKS(), ARecord);
}
template class TNetXiKSAncien<TNetCoursAvant10_0_0, TNetCours, TypeNetCoursAvant10_0_0>;

// --- participations --------------------------------------------------------------------

const auto& TNetRelationCours::Colonnes() {
  using N = TypeNetRelationCours;
  using X = TypeRelationCours;
  using enum TypeRegleReference;
  // Participations join a resource to a course. Both references are RR_Obligatoire and their
  // columns refuse null, unlike optional references of a course such as its site. As for courses,
  // Persistance is set to epBase on reading and is not stored.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_COURS").Colonnes("IDENT, IDENTRESSOURCE, IDENTCOURS, DOMAINERELATION, NUMEROORDRE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_REL_COURS"),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_REL_COURSRESSOURCE", "TXiRessource")),
      Reference<&N::IdentCours, &X::NumeroCours, &TBaseXiKS::XiCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTCOURS", NonNul), Cle("FK_REL_COURSCOURS", "TXiCours")),
      Copie<&N::NumeroOrdre, &X::NumeroOrdre>(SqlEntier("NUMEROORDRE")),
      Copie<&N::DomaineRelation, &X::DomaineRelation>(SqlDomaine("DOMAINERELATION")),
      FixeLu<&X::Persistance>(TypePersistance::epBase));
  return colonnes;
}

// Same barrier as for courses: a local participation raises an exception instead of being written,
// while rows read from a file pass.
void TNetRelationCours::AvantEcritureArticle(const TypeRelationCours& ARecord, uint32_t, bool) {
  if (ARecord.Persistance == TypePersistance::epLocale)
    throw EExceptionSerialisationArticle(Nouveau<TErreur>(NetTableKS_Cours_RS_RelationCoursLocale()).get());
}
template class TNetXiKSColonnes<TNetRelationCours, TypeRelationCours, TypeNetRelationCours>;

// Older files have no order number, so it is deduced from the participations already in the table.
// If two rows join the same course and resource, the count is 2 and this one gets 3. The count
// uses row numbers, so both references must be resolved beforehand. Without a base or table the
// number is 1.
void TNetRelationCoursAvant12_0_0::ApresLectureArticle(const TypeNetRelationCoursAvant12_0_0&, const TypeNetRelationCours&,
                                                TypeRelationCours& ARecord, Ptr<IResultat>&) {
  TXiRelationCours* relations = BaseXiKS() ? BaseXiKS()->XiRelationCours() : nullptr;
  // The rows are read in stored order: repeated participations get 1, 2, 3...
  ARecord.NumeroOrdre =
      1 + (relations ? relations->NombreParCoursEtRessource(ARecord.NumeroCours, ARecord.NumeroRessource) : 0);
}
template class TNetXiKSAncien<TNetRelationCoursAvant12_0_0, TNetRelationCours, TypeNetRelationCoursAvant12_0_0>;

// --- kinship ---------------------------------------------------------------------------

const auto& TNetRelationParenteCours::Colonnes() {
  using N = TypeNetRelationParenteCours;
  using X = TypeRelationParenteCours;
  using enum TypeRegleReference;
  // Both references lead to the same table, XiCours, so nothing in the types would reveal an
  // exchange of father and son. The index is on the son's column, the side that must not be
  // repeated.
  static const auto colonnes = ColonnesStockees<X, N>(
      // A course has at most one father.
      TableSQL("KAL_REL_PARENTECOURS").Index("IX_KAL_REL_PARENTECOURS", "IDENTCOURSFILS"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_REL_PARENTECOURS"),
      Reference<&N::IdentCoursPere, &X::NumeroCoursPere, &TBaseXiKS::XiCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTCOURSPERE", NonNul),
          Cle("FK_RELPARENTECOURSCOURSPERE", "TXiCours")),
      Reference<&N::IdentCoursFils, &X::NumeroCoursFils, &TBaseXiKS::XiCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTCOURSFILS", NonNul),
          Cle("FK_RELPARENTECOURSCOURSFILS", "TXiCours")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationParenteCours, TypeRelationParenteCours, TypeNetRelationParenteCours>;

// --- groupings -------------------------------------------------------------------------

const auto& TNetRegroupementCours::Colonnes() {
  using N = TypeNetRegroupementCours;
  using X = TypeRegroupementCours;
  // A grouping refers to no other table; courses point to it through IdentRegroupement. The index
  // is on the name.
  static const auto colonnes =
      ColonnesStockees<X, N>(TableSQL("KAL_REGROUPEMENTCOURS").Index("IX_KAL_REGROUPEMENTCOURS", "NOM"),
                             Ident<&N::Ident, &X::Ident>("PK_KAL_REGROUPEMENTCOURS"),
                             Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 8, NonNul)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRegroupementCours, TypeRegroupementCours, TypeNetRegroupementCours>;

// Before 11.0.0 the name was stored as a short string, which has to be decoded.
void TNetRegroupementCoursAvant11_0_0::ApresLectureArticle(const TypeNetRegroupementCoursAvant11_0_0& AAncien,
                                                    const TypeNetRegroupementCours&, TypeRegroupementCours& ARecord,
                                                    Ptr<IResultat>& AErreur) {
  try {
    // The assignment takes place only once the decoding has succeeded, so an exception leaves
    // ARecord.Nom unchanged.
    ARecord.Nom = ChaineCourteEnChaine(AAncien.Nom);
  } catch (const Exception& e) {
    // A damaged short string: the row is kept without its name, the error reported.
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
  }
}
template class TNetXiKSAncien<TNetRegroupementCoursAvant11_0_0, TNetRegroupementCours,
                              TypeNetRegroupementCoursAvant11_0_0>;

// --- curriculum links ------------------------------------------------------------------

const auto& TNetRelationCoursCursus::Colonnes() {
  using N = TypeNetRelationCoursCursus;
  using X = TypeRelationCoursCursus;
  using enum TypeRegleReference;
  // Joins a course to a curriculum, with the index on the pair. The module is optional: its column
  // accepts null and is declared without a foreign key, while the course and the curriculum are
  // both required.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_COURSCURSUS").Index("IX_KAL_REL_COURSCURSUS", "IDENTCOURS, IDENTCURSUS"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_REL_COURSCURSUS"),
      Reference<&N::IdentCours, &X::NumeroCours, &TBaseXiKS::XiCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTCOURS", NonNul), Cle("FK_REL_COURSCURSUSCOURS", "TXiCours")),
      Reference<&N::IdentCursus, &X::NumeroCursus, &TBaseXiKS::XiCursus>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTCURSUS", NonNul),
          Cle("FK_REL_COURSCURSUSCURSUS", "TXiCursus")),
      Reference<&N::IdentModule, &X::NumeroModule, &TBaseXiKS::XiModule>(RR_Optionnelle, RR_Optionnelle,
                                                                         SqlReference("IDENTMODULE")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationCoursCursus, TypeRelationCoursCursus, TypeNetRelationCoursCursus>;

// Older links do not name a module, so one is deduced from the course's subject. This needs the
// course to be in its table already, with its subject resolved, and the curriculum's modules to be
// available to the query.
void TNetRelationCoursCursusAvant11_0_0::ApresLectureArticle(const TypeNetRelationCoursCursusAvant11_0_0&,
                                                      const TypeNetRelationCoursCursus&,
                                                      TypeRelationCoursCursus& ARecord, Ptr<IResultat>&) {
  TBaseXiKS* base = BaseXiKS();
  // Set before the tests below, so that each early return, and an empty list of modules, leaves
  // the link with 0, that is, without a module.
  ARecord.NumeroModule = 0;
  // The module: the greatest of the curriculum's modules that carry the course's subject.
  if (!base || ARecord.NumeroCours == 0 || ARecord.NumeroCursus == 0 || !base->Requetes().Cursus) return;
  // NumeroCours is a row number, resolved from the stored Ident before this hook, and the test
  // above has excluded 0.
  const uint32_t matiere = base->XiCours()->Lire(ARecord.NumeroCours).NumeroMatiere;
  const TCardinalDynArray modules = base->Requetes().Cursus->ListeModulesDeCursusAvecMatiere(ARecord.NumeroCursus,
                                                                                             matiere);
  // Taking the greatest makes the result independent of the order of the list: modules 4, 9 and 6
  // give 9. max_element returns the end iterator for an empty list, which must not be
  // dereferenced, hence the test.
  if (!modules.empty()) ARecord.NumeroModule = *std::max_element(modules.begin(), modules.end());
}
template class TNetXiKSAncien<TNetRelationCoursCursusAvant11_0_0, TNetRelationCoursCursus,
                              TypeNetRelationCoursCursusAvant11_0_0>;

// --- unavailabilities ------------------------------------------------------------------

const auto& TNetDisponibiliteCours::Colonnes() {
  using N = TypeNetDisponibilite;
  using X = TypeDisponibiliteCours;
  using enum TypeRegleReference;
  // The stored record is not specific to courses: its IdentArticle holds the course's Ident here.
  // Places are copied as numbers of the grid in force when the file was written, and
  // ApresLectureArticle adapts them.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_DISPONIBILITECOURS"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_DISPONIBILITECOURS"),
      Reference<&N::IdentArticle, &X::NumeroCours, &TBaseXiKS::XiCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTARTICLE", NonNul),
          Cle("FK_DISPONIBILITECOURSCOURS", "TXiCours")),
      Copie<&N::Genre, &X::Genre>(SqlTexte("GENRE", 50, &GenreDisponibiliteEnChaine)),
      Copie<&N::PlaceDebut, &X::PlaceDebut>(SqlEntier("PLACEDEBUT")),
      Copie<&N::PlaceFin, &X::PlaceFin>(SqlEntier("PLACEFIN")),
      Copie<&N::DomaineDisponibilite, &X::DomaineDisponibilite>(SqlDomaine("DOMAINEDISPONIBILITE")),
      FixeLu<&X::Persistance>(TypePersistance::epBase));
  return colonnes;
}

// When the time grid changes, both ends of the unavailability are converted in place within
// ARecord. A failed conversion gives the row up with an explanatory text, unlike the old memos,
// which are given up without one. If no conversion is under way, the places stay as read.
void TNetDisponibiliteCours::ApresLectureArticle(const TypeNetDisponibilite&, TypeDisponibiliteCours& ARecord,
                                          Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  if (TGestionConversionGrilleHoraire* conversion = base ? ConversionGrille(base) : nullptr) {
    // What no longer fits the new grid is dropped; the course's other rows are read.
    if (!conversion->ConvertirPlaceDebutEtPlaceFin(ARecord.PlaceDebut, ARecord.PlaceFin))
      AErreur = Nouveau<TErreurAbandonLectureArticle>(NetTableKS_Cours_RS_IndispoHorsGrille());
  }
}
template class TNetXiKSColonnes<TNetDisponibiliteCours, TypeDisponibiliteCours, TypeNetDisponibilite>;

// --- protections -----------------------------------------------------------------------

const auto& TNetProtectionCours::Colonnes() {
  using N = TypeNetProtectionCours;
  using X = TypeProtectionCours;
  using enum TypeRegleReference;
  // One stored field, NetAdministre, says whom the protection concerns. For SQL it is spread over
  // three calculated columns: the kind, which is required, then a user and a group, which may each
  // be null and have their own foreign key.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PROTECTIONCOURS"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_PROTECTIONCOURS"),
      Reference<&N::IdentCours, &X::NumeroCours, &TBaseXiKS::XiCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTCOURS", NonNul), Cle("FK_PROTECTIONCOURS_COURS", "TXiCours")),
      Administre<&N::NetAdministre, &X::Administre>(),
      Calculee<&N::NetAdministre, &GenreAdministreSQL>(SqlTexte("GENREADMINISTRE", 25, NonNul)),
      Calculee<&N::NetAdministre, &IdentUtilisateurSQL>(SqlReference("IDENTUTILISATEUR"),
                                                        Cle("FK_PROTECTIONCOURS_USER", "TXiCopieUtilisateur")),
      Calculee<&N::NetAdministre, &IdentGroupeSQL>(SqlReference("IDENTGROUPE"),
                                                   Cle("FK_PROTECTIONCOURS_GRPUSER", "TXiCopieGroupeUtilisateur")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetProtectionCours, TypeProtectionCours, TypeNetProtectionCours>;

// --- instanciators ---------------------------------------------------------------------

// The descriptor of the file's layout; below 12.0.0, with a converters'
// dictionary, the memo converter too (whichever of the two tables is
// registered first adds it).
TNetXi* TInstanciateurCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // The descriptor is created first and returned whatever happens to the converter. The call that
  // follows needs no condition here, since the function itself checks the dictionary, the version
  // and whether the converter is already there.
  TNetXi* descripteur = InstancierTableKS<TInstanciateurCours, TNetCours>(ANetBase, ALigne);
  DeclarerConvertisseurMemosNTC(ANetBase);
  return descripteur;
}

// Files below 12.0.0 only (nil otherwise).
TNetXi* TInstanciateurMemoCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurMemoCours, TNetMemoCours>(ANetBase, ALigne);
  // A memo table without a descriptor has no rows to collect, so the converter is not declared
  // from here; the course instanciator can still do it.
  if (descripteur) DeclarerConvertisseurMemosNTC(ANetBase);
  return descripteur;
}

// No converter is declared for participations: the missing order number of old rows is found in
// ApresLectureArticle from the table itself, as each row arrives.
TNetXi* TInstanciateurRelationCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationCours, TNetRelationCours>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationParenteCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationParenteCours, TNetRelationParenteCours>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRegroupementCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRegroupementCours, TNetRegroupementCours>(ANetBase, ALigne);
}

// Old links need no converter either, as their module is found while the row is read. That makes
// the reading order matter: courses have to come before these links.
TNetXi* TInstanciateurRelationCoursCursus::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationCoursCursus, TNetRelationCoursCursus>(ANetBase, ALigne);
}

// The grid conversion is not attached here; the descriptor asks the base for it at each row, so it
// applies to whatever conversion is under way at that moment.
TNetXi* TInstanciateurDisponibiliteCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurDisponibiliteCours, TNetDisponibiliteCours>(ANetBase, ALigne);
}

TNetXi* TInstanciateurProtectionCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurProtectionCours, TNetProtectionCours>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TSuppressionTableMemoCoursAvant12_0_0)
KS_CLASSE_DEFINIE(TNetCours)
KS_CLASSE_DEFINIE(TNetCoursAvant12_0_0)
KS_CLASSE_DEFINIE(TNetCoursAvant10_0_0)
KS_CLASSE_DEFINIE(TNetMemoCours)
KS_CLASSE_DEFINIE(TNetRelationCours)
KS_CLASSE_DEFINIE(TNetRelationCoursAvant12_0_0)
KS_CLASSE_DEFINIE(TNetRelationParenteCours)
KS_CLASSE_DEFINIE(TNetRegroupementCours)
KS_CLASSE_DEFINIE(TNetRegroupementCoursAvant11_0_0)
KS_CLASSE_DEFINIE(TNetRelationCoursCursus)
KS_CLASSE_DEFINIE(TNetRelationCoursCursusAvant11_0_0)
KS_CLASSE_DEFINIE(TNetDisponibiliteCours)
KS_CLASSE_DEFINIE(TNetProtectionCours)

}  // namespace ks
