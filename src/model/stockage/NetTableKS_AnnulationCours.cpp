/*
 * Maps the stored rows of course cancellations, and of the resources attached to them, onto the
 * in-memory tables through static column lists. Rows of older layouts take a detour: where fields
 * were merged, Completer first fills a current record from the old one, then ApresLectureArticle
 * derives on the in-memory record what the old row never held. The helpers find the tables through
 * the base, so the steps depend on load order: cancellations and weightings before the rows that
 * consult them, and relations in full before the group converter runs over them. That converter is
 * registered by the relation instanciator and changes only the relation table.
 */
#include "model/stockage/NetTableKS_AnnulationCours.h"

#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesRessources.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Cours.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetAnnulationCours, Ident, IdentCours, DomaineAnnulation, Place, Duree, IdentMatiere,
               IdentTypologie, IdentSite, IdentPonderationAvantApport, IdentPonderationApresApport, IdentPonderationT2,
               IdentMotifAnnulation, DateAnnulation, GenreModifiant, IdentModifiant)
KS_TYPE_RECORD_DEFINIE(TypeNetAnnulationCoursAvant12_0_0, Ident, IdentCours, DomaineAnnulation, Place, Duree, IdentMatiere,
               IdentTypologie, IdentSite, IdentPonderation, IdentPonderationT2, IdentMotifAnnulation, DateAnnulation,
               GenreModifiant, IdentModifiant)
KS_TYPE_RECORD_DEFINIE(TypeNetAnnulationCoursAvant11_0_0, Ident, IdentCours, DomaineAnnulation, Place, Duree, IdentMatiere,
               IdentTypologie, IdentSite, IdentPonderation, IdentMotifAnnulation, DateAnnulation, GenreModifiant,
               IdentModifiant)
KS_TYPE_RECORD_DEFINIE(TypeNetAnnulationCoursAvant10_0_1, Ident, DomaineAnnulation, Place, Duree, IdentMatiere, IdentTypologie,
               IdentSite, IdentPonderation, IdentMotifAnnulation, DateAnnulation, GenreModifiant, IdentModifiant)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationAnnulationCoursRessource, Ident, IdentAnnulationCours, IdentRessource, NumeroOrdre,
               DomaineRelation)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationAnnulationCoursRessourceAvant12_0_0, Ident, IdentAnnulationCours, IdentRessource,
               DomaineRelation)

namespace {

// The re-placing step (nothing without a grid conversion on the base).
void ReplacerAnnulationNAC(TBaseXiKS* ABase, TypeAnnulationCours& ARecord) {
  // Both pointers stay null without a base, so a descriptor not attached to one leaves the record
  // exactly as it was read.
  TGestionConversionGrilleHoraire* conversion = ABase ? ConversionGrille(ABase) : nullptr;
  ITempsGrille* temps = ABase ? ABase->ParametresTemps() : nullptr;
  if (!conversion || !temps) return;
  // 1. The duration in the new grid, integer division, no bound (a damaged
  //    stored grid leaves it as it is).
  const int64_t anciennes = conversion->PlacesParHeureAConvertir();
  // The product is taken in 64 bits so that a large stored duration can't overflow before the
  // division. Going from 2 to 4 places per hour turns a duration of 3 into 6; from 4 to 2 it gives
  // 3 * 2 / 4 = 1, the half being dropped. The test keeps a zero or negative old grid out of the
  // divisor. This has to come before the place is converted, because ConvertirPlace is given the
  // new duration.
  if (anciennes > 0) ARecord.Duree = int32_t(int64_t(temps->GetPlacesParHeure()) * ARecord.Duree / anciennes);
  // 2. The place, or the non-place when it no longer fits.
  int32_t nouvelle = 0;
  // The value in nouvelle counts only when ConvertirPlace returns true; on false the record gets
  // the non-place of the current grid, not the initial 0, which could be read as a real place.
  ARecord.Place = conversion->ConvertirPlace(ARecord.Place, ARecord.Duree, nouvelle) ? nouvelle : temps->GetNonPlace();
}

}  // namespace

// --- cancellations ---------------------------------------------------------------------

const auto& TNetAnnulationCours::Colonnes() {
  using N = TypeNetAnnulationCours;
  using X = TypeAnnulationCours;
  using enum TypeRegleReference;
  // Built once, on the first call, then shared by every descriptor of this class, so nothing
  // specific to one base may be put in it. Each entry ties a field of the stored record to one of
  // the in-memory record. The author is the exception: Modifiant joins two stored fields, kind and
  // identifier, into the single field Modifiant, and the two ColonneSeule entries name no
  // in-memory field, only the SQL columns of those halves.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_ANNULCOURSRESS"), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentCours, &X::NumeroCours, &TBaseXiKS::XiCours>(RR_Optionnelle, RR_Optionnelle,
                                                                      SqlReference("IDENTCOURS"),
                                                                      Cle("FK_ANNULATIONCOURS", "TXiCours")),
      Copie<&N::DomaineAnnulation, &X::DomaineAnnulation>(SqlDomaine("DOMAINEANNULATION")),
      Copie<&N::Place, &X::Place>(SqlEntier("PLACE")), Copie<&N::Duree, &X::Duree>(SqlEntier("DUREE")),
      Reference<&N::IdentMatiere, &X::NumeroMatiere, &TBaseXiKS::XiMatiere>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTMATIERE", NonNul), Cle("FK_ANNULATIONMATIERE", "TXiMatiere")),
      Reference<&N::IdentTypologie, &X::NumeroTypologie, &TBaseXiKS::XiTypologieCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTTYPOLOGIE"),
          Cle("FK_ANNULATIONTYPOLOGIE", "TXiTypologieCours")),
      Reference<&N::IdentSite, &X::NumeroSite, &TBaseXiKS::XiSite>(RR_Optionnelle, RR_Optionnelle,
                                                                   SqlReference("IDENTSITE"), Cle("FK_ANNULATIONSITE", "TXiSite")),
      Reference<&N::IdentPonderationAvantApport, &X::NumeroPonderationAvantApport, &TBaseXiKS::XiPonderation>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPONDERATIONAVANTAPPORT"),
          Cle("FK_ANNULPONDERATIONAVANTAPPORT", "TXiPonderation")),
      Reference<&N::IdentPonderationApresApport, &X::NumeroPonderationApresApport, &TBaseXiKS::XiPonderation>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPONDERATIONAPRESAPPORT"),
          Cle("FK_ANNULPONDERATIONAPRESAPPORT", "TXiPonderation")),
      Reference<&N::IdentPonderationT2, &X::NumeroPonderationT2, &TBaseXiKS::XiPonderation>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPONDERATIONT2"),
          Cle("FK_ANNULATIONPONDERATIONT2", "TXiPonderation")),
      Reference<&N::IdentMotifAnnulation, &X::NumeroMotifAnnulation, &TBaseXiKS::XiMotifAnnulation>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTMOTIF"), Cle("FK_ANNULATIONMOTIF", "TXiMotifAnnulation")),
      Copie<&N::DateAnnulation, &X::DateAnnulation>(SqlDate("DATEANNULATION")),
      // The author's table depends on its kind: no foreign key.
      Modifiant<&N::GenreModifiant, &N::IdentModifiant, &X::Modifiant, &net_table_cours::TableModifiantNTC>(
          RR_Optionnelle, RR_Optionnelle),
      ColonneSeule<&N::GenreModifiant>(SqlTexte("GENREMODIFIANT", 50, &GenreModifiantEnChaine)),
      ColonneSeule<&N::IdentModifiant>(SqlReference("IDENTMODIFIANT")));
  // A reference to the static local, valid after the call. The return type is deduced from this
  // statement, so the body must be seen before any code that calls Colonnes.
  return colonnes;
}

// Neither the stored record nor the error is used: the step works on the Place and Duree already
// copied into ARecord, and a cancellation that can't be placed isn't reported as an error.
void TNetAnnulationCours::ApresLectureArticle(const TypeNetAnnulationCours&, TypeAnnulationCours& ARecord,
                                              Ptr<IResultat>&) {
  ReplacerAnnulationNAC(BaseXiKS(), ARecord);
}
// Instantiated explicitly here, below the body of Colonnes, whose deduced return type can't be
// used any earlier.
template class TNetXiKSColonnes<TNetAnnulationCours, TypeAnnulationCours, TypeNetAnnulationCours>;

namespace {
// The third weighting of a layout that lacks it: the default row.
void PonderationT2ParDefautNAC(TBaseXiKS* ABase, TypeAnnulationCours& ARecord) {
  TXiPonderation* ponderations = ABase ? ABase->XiPonderation() : nullptr;
  // Without a base or a weightings table the number is 0. The default is asked of the table for
  // each row, so the weightings must be there before the old cancellations are read.
  ARecord.NumeroPonderationT2 = ponderations ? ponderations->NumeroPonderationParDefaut() : 0;
}
}  // namespace

// These are the current fields that Completer fills from the single old weighting; keep the list
// and the assignments there in step.
QStringList TNetAnnulationCoursAvant12_0_0::ChampsCompletes() {
  return {QStringLiteral("IdentPonderationAvantApport"), QStringLiteral("IdentPonderationApresApport")};
}

void TNetAnnulationCoursAvant12_0_0::Completer(const TypeNetAnnulationCoursAvant12_0_0& AAncien,
                                               TypeNetAnnulationCours& ACourant, Ptr<IResultat>&) {
  // One old weighting serves both sides of the contribution: IdentPonderation 7 gives 7 before and
  // 7 after. These are stored identifiers, not row numbers of the weightings table. The third
  // weighting exists in this layout, so no later step is needed for it.
  ACourant.IdentPonderationAvantApport = ACourant.IdentPonderationApresApport = AAncien.IdentPonderation;
}
template class TNetXiKSAncien<TNetAnnulationCoursAvant12_0_0, TNetAnnulationCours, TypeNetAnnulationCoursAvant12_0_0>;

QStringList TNetAnnulationCoursAvant11_0_0::ChampsCompletes() {
  return {QStringLiteral("IdentPonderationAvantApport"), QStringLiteral("IdentPonderationApresApport")};
}

void TNetAnnulationCoursAvant11_0_0::Completer(const TypeNetAnnulationCoursAvant11_0_0& AAncien,
                                               TypeNetAnnulationCours& ACourant, Ptr<IResultat>&) {
  // Only the two contribution weightings can be filled at this point, from the old record; it
  // holds nothing for the third, which ApresLectureArticle sets.
  ACourant.IdentPonderationAvantApport = ACourant.IdentPonderationApresApport = AAncien.IdentPonderation;
}

void TNetAnnulationCoursAvant11_0_0::ApresLectureArticle(const TypeNetAnnulationCoursAvant11_0_0&,
                                                         const TypeNetAnnulationCours&, TypeAnnulationCours& ARecord,
                                                         Ptr<IResultat>&) {
  // Done on the in-memory record because the default is a row number of the weightings table, not
  // an identifier from the file that a stored field could carry.
  PonderationT2ParDefautNAC(BaseXiKS(), ARecord);
}
template class TNetXiKSAncien<TNetAnnulationCoursAvant11_0_0, TNetAnnulationCours, TypeNetAnnulationCoursAvant11_0_0>;

// IdentCours is named here although Completer doesn't assign it: the old row has no course to
// copy, so the field keeps its 0 and the cancellation is tied to no course.
QStringList TNetAnnulationCoursAvant10_0_1::ChampsCompletes() {
  return {QStringLiteral("IdentCours"), QStringLiteral("IdentPonderationAvantApport"),
          QStringLiteral("IdentPonderationApresApport")};
}

void TNetAnnulationCoursAvant10_0_1::Completer(const TypeNetAnnulationCoursAvant10_0_1& AAncien,
                                               TypeNetAnnulationCours& ACourant, Ptr<IResultat>&) {
  ACourant.IdentPonderationAvantApport = ACourant.IdentPonderationApresApport = AAncien.IdentPonderation;
}

void TNetAnnulationCoursAvant10_0_1::ApresLectureArticle(const TypeNetAnnulationCoursAvant10_0_1&,
                                                         const TypeNetAnnulationCours&, TypeAnnulationCours& ARecord,
                                                         Ptr<IResultat>&) {
  // Same default as for the layout below 11.0.0, as this one lacks the third weighting too.
  PonderationT2ParDefautNAC(BaseXiKS(), ARecord);
}
template class TNetXiKSAncien<TNetAnnulationCoursAvant10_0_1, TNetAnnulationCours, TypeNetAnnulationCoursAvant10_0_1>;

// --- resources of cancellations ----------------------------------------------------------

const auto& TNetRelationAnnulationCoursRessource::Colonnes() {
  using N = TypeNetRelationAnnulationCoursRessource;
  using X = TypeRelationAnnulationCoursRessource;
  using enum TypeRegleReference;
  // Two orders live side by side here: the entries follow the fields of the stored record,
  // NumeroOrdre before DomaineRelation, while the SQL list given to TableSQL puts DOMAINERELATION
  // first. A new column has to be added to both.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_ANNULCOURSRESS")
          .Colonnes("IDENT, IDENTANNULATIONCOURS, IDENTRESSOURCE, DOMAINERELATION, NUMEROORDRE"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentAnnulationCours, &X::NumeroAnnulationCours, &TBaseXiKS::XiAnnulationCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTANNULATIONCOURS", NonNul),
          Cle("FK_REL_ANCOURSRESANNULATION", "TXiAnnulationCours")),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_REL_ANNCOURSRESRESSOURCES", "TXiRessource")),
      Copie<&N::NumeroOrdre, &X::NumeroOrdre>(SqlEntier("NUMEROORDRE")),
      Copie<&N::DomaineRelation, &X::DomaineRelation>(SqlDomaine("DOMAINERELATION")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationAnnulationCoursRessource, TypeRelationAnnulationCoursRessource,
                                TypeNetRelationAnnulationCoursRessource>;

namespace {
// The rows are read in stored order: repeated rows get 1, 2, 3...
void NumeroOrdreNAC(TBaseXiKS* ABase, TypeRelationAnnulationCoursRessource& ARecord) {
  TXiRelationAnnulationCoursRessource* relations = ABase ? ABase->XiRelationAnnulationCoursRessource() : nullptr;
  // Counts the rows the table already holds for this exact pair, so both numbers must be set in
  // ARecord and the record itself must not be in the table yet, or it would count itself. With two
  // rows present the next gets 3; the same cancellation with another resource starts again at 1,
  // as does a record read without a base.
  ARecord.NumeroOrdre =
      1 + (relations ? int32_t(relations->IdentsParAnnulationEtRessource(ARecord.NumeroAnnulationCours,
                                                                         ARecord.NumeroRessource)
                                   .size())
                     : 0);
}
}  // namespace

void TNetRelationAnnulationCoursRessourceAvant12_0_0::ApresLectureArticle(
    const TypeNetRelationAnnulationCoursRessourceAvant12_0_0&, const TypeNetRelationAnnulationCoursRessource&,
    TypeRelationAnnulationCoursRessource& ARecord, Ptr<IResultat>&) {
  // The order number can't be filled in the stored record by a Completer step: it depends on the
  // rows read before and on the in-memory numbers of the cancellation and resource.
  NumeroOrdreNAC(BaseXiKS(), ARecord);
}
template class TNetXiKSAncien<TNetRelationAnnulationCoursRessourceAvant12_0_0, TNetRelationAnnulationCoursRessource,
                              TypeNetRelationAnnulationCoursRessourceAvant12_0_0>;

void TNetRelationAnnulationCoursRessourceAvant10_0_1::ApresLectureArticle(
    const TypeNetRelationAnnulationCoursRessourceAvant10_0_1&, const TypeNetRelationAnnulationCoursRessource&,
    TypeRelationAnnulationCoursRessource& ARecord, Ptr<IResultat>&) {
  // The order number depends only on the pair, not on the weeks, so it doesn't matter that the
  // weeks are cut afterwards.
  NumeroOrdreNAC(BaseXiKS(), ARecord);
  TXiAnnulationCours* annulations = BaseXiKS() ? BaseXiKS()->XiAnnulationCours() : nullptr;
  // The existence test comes before Lire, so a relation whose cancellation isn't in the table
  // doesn't try to read it. Such a relation is cut with a default domain and doesn't keep its own
  // weeks unchanged.
  const TypeDomaine semaines = annulations && annulations->ArticleExiste(ARecord.NumeroAnnulationCours)
                                   ? annulations->Lire(ARecord.NumeroAnnulationCours).DomaineAnnulation
                                   : TypeDomaine{};
  // The product keeps the weeks common to both: a relation on weeks 1 to 10 of a cancellation on
  // weeks 5 to 20 is left with 5 to 10.
  ARecord.DomaineRelation = ARecord.DomaineRelation * semaines;
}
template class TNetXiKSAncien<TNetRelationAnnulationCoursRessourceAvant10_0_1, TNetRelationAnnulationCoursRessource,
                              TypeNetRelationAnnulationCoursRessourceAvant10_0_1>;

// --- the components of cancelled groups --------------------------------------------------

void TAjoutComposantesDesGroupesALAnnulation::TraiterPostTable(const TClass*, Ptr<IResultat>&) {
  // Works on whole tables, whatever class it is called for, and reports no error.
  TXiRessource* ressources = FBase ? FBase->XiRessource() : nullptr;
  TXiRelationAnnulationCoursRessource* relations = FBase ? FBase->XiRelationAnnulationCoursRessource() : nullptr;
  TRequetesRessources* requetes = FBase ? FBase->Requetes().Ressources : nullptr;
  // All three are needed; if one is lacking, the relations are left untouched.
  if (!ressources || !relations || !requetes) return;
  for (uint32_t groupe : ressources->Numeros()) {
    if (ressources->Genre(groupe) != TypeGenreRessource::Groupe) continue;
    const uint32_t groupes[] = {groupe};
    // Asked for one group at a time, through a one-element array, so that the list holds the
    // components of this group alone. It is computed once and reused for all the cancellations of
    // the group; an empty list adds nothing.
    const TCardinalDynArray composantes = requetes->ListeComposantesDeRessources(std::span<const uint32_t>(groupes));
    for (uint32_t ligne : relations->IdentsParRessource(groupe)) {
      // A copy, so the cancellation and weeks of the group stay at hand while the table is changed
      // below. The group's own row is kept; the components are added beside it.
      const TypeRelationAnnulationCoursRessource r = relations->Lire(ligne);
      for (uint32_t composante : composantes) {
        // Looked up afresh for each component, which also finds rows created earlier in this pass.
        // A component shared by two cancelled groups thus gets one row from the first group and
        // has its weeks extended by the second.
        const TCardinalDynArray existantes = relations->IdentsParAnnulationEtRessource(r.NumeroAnnulationCours, composante);
        if (!existantes.empty()) {
          TypeRelationAnnulationCoursRessource existante = relations->Lire(existantes.front());
          // The sum is a union: a component on weeks 1 to 3 whose group is cancelled on weeks 3 to
          // 5 ends with 1 to 5. When the pair has several rows, only the first is extended.
          existante.DomaineRelation = existante.DomaineRelation + r.DomaineRelation;
          relations->ModifierArticle(existantes.front(), existante);
        } else {
          TypeRelationAnnulationCoursRessource nouvelle;
          // Comes before the assignments so that initialising can't undo them; the fields not
          // assigned below keep what it sets.
          relations->InitialiserNouvelArticle(nouvelle);
          nouvelle.NumeroAnnulationCours = r.NumeroAnnulationCours;
          nouvelle.NumeroRessource = composante;
          nouvelle.DomaineRelation = r.DomaineRelation;
          relations->CreerArticle(nouvelle);
        }
      }
    }
  }
}

// --- instanciators ---------------------------------------------------------------------

TNetXi* TInstanciateurAnnulationCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurAnnulationCours, TNetAnnulationCours>(ANetBase, ALigne);
}

// Below 11.0.5, with a converters' dictionary, the converter too.
TNetXi* TInstanciateurRelationAnnulationCoursRessource::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // Made first and returned in every case: the converter is an addition and its absence doesn't
  // stop the table from being read.
  TNetXi* descripteur =
      InstancierTableKS<TInstanciateurRelationAnnulationCoursRessource, TNetRelationAnnulationCoursRessource>(ANetBase,
                                                                                                              ALigne);
  // ANetBase is used without a test here, so it must not be null.
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  // Gives null when the base is of another type, and then no converter is added, since it needs
  // the tables of a TBaseXiKS.
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  // Data in version 11.0.4 gets the converter, 11.0.5 doesn't. This only registers it against the
  // relations table; the rows are added later, in TraiterPostTable. The converter keeps the plain
  // pointer to the base, which must therefore outlive it.
  if (base && convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{11, 0, 5})
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("AnnulationCoursSansComposantesDesGroupes"),
                                                  NouveauDetenu<TAjoutComposantesDesGroupesALAnnulation>(base),
                                                  {&TXiRelationAnnulationCoursRessource::Class()});
  return descripteur;
}

KS_CLASSE_DEFINIE(TAjoutComposantesDesGroupesALAnnulation)

}  // namespace ks
