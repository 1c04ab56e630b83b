/*
 * Holds three linked tables: marking calendars, their periods, and the relations that attach a
 * resource to a period with its closing state, dates and coefficient. Each schema drives the
 * generic table's indexes, references and repairs. The relation table repeats the calendar's
 * number beside the period's, so that resources and periods can be found by calendar without
 * reading the period rows. Its class methods first check the resource's kind in the resource
 * table, and answer zero or nothing for other kinds.
 */
#include "model/tables/TableKS_CalendrierNotation.h"

#include <utility>

#include "core/objects/ChainesRessources.h"
#include "database/xi/ListesValeurs.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeCalendrierNotation, Ident, Libelle, Proprietaire)
KS_TYPE_RECORD_DEFINIE(TypePeriodeNotation, Ident, Libelle, NumeroCalendrierNotation, DateDebut, DateFin, Proprietaire, Couleur,
               Abrev)
KS_TYPE_RECORD_DEFINIE(TypeRelationRessourcePeriodeNotation, Ident, NumeroRessource, NumeroPeriodeNotation,
               NumeroCalendrierNotation, DateDebut, DateFin, EstCloture, EstClotureAuto, DatePublicationReleve,
               DatePublicationBulletin, Coefficient, Arrondi)

// The usual period labels and their abbreviations.
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, S1, "Semestre 1")
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, S2, "Semestre 2")
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, S3, "Semestre 3")
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, S4, "Semestre 4")
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, S5, "Semestre 5")
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, S6, "Semestre 6")
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, S7, "Semestre 7")
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, S8, "Semestre 8")
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, T1, "Trimestre 1")
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, T2, "Trimestre 2")
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, T3, "Trimestre 3")
KS_CHAINE_RESSOURCE(TableKS_PeriodeNotation, S1_Abr, "S1")
KS_CHAINE_RESSOURCE(TableKS_PeriodeNotation, S2_Abr, "S2")
KS_CHAINE_RESSOURCE(TableKS_PeriodeNotation, S3_Abr, "S3")
KS_CHAINE_RESSOURCE(TableKS_PeriodeNotation, S4_Abr, "S4")
KS_CHAINE_RESSOURCE(TableKS_PeriodeNotation, S5_Abr, "S5")
KS_CHAINE_RESSOURCE(TableKS_PeriodeNotation, S6_Abr, "S6")
KS_CHAINE_RESSOURCE(TableKS_PeriodeNotation, S7_Abr, "S7")
KS_CHAINE_RESSOURCE(TableKS_PeriodeNotation, S8_Abr, "S8")
KS_CHAINE_RESSOURCE(TableKS_PeriodeNotation, T1_Abr, "T1")
KS_CHAINE_RESSOURCE(TableKS_PeriodeNotation, T2_Abr, "T2")
KS_CHAINE_RESSOURCE(TableKS_PeriodeNotation, T3_Abr, "T3")

const TSchemaTable& TXiCalendrierNotation_Base::Schema() {
  // TablesGardees is read by position: InitialiserNouveau takes the user copies from
  // TableGardee(0), so a table inserted before them would shift that number.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiCalendrierNotation"),
      .Index = {IndexUnique({"Libelle"}), IndexNonUnique({"Proprietaire"})},
      .References = {Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise)},
      .TablesGardees = {"TXiCopieUtilisateur"},
      // A lost user copy leaves its calendars without owner: they are not deleted.
      .Correcteurs = {CorrecteurZero("Proprietaire")},
  };
  return schema;
}

void TXiCalendrierNotation::InitialiserNouveau(TypeCalendrierNotation& ARecord) {
  TXiCalendrierNotation_Base::InitialiserNouveau(ARecord);
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(0));
}

const TSchemaTable& TXiPeriodeNotation_Base::Schema() {
  // The label is unique over the whole table, not per calendar, so two calendars cannot both have
  // a period "Semestre 1". The second index sorts a calendar's periods by start date, then by
  // label. A lost calendar takes its periods with it, whereas a lost owner is only set to zero.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPeriodeNotation"),
      .Index = {IndexUnique({"Libelle"}), IndexNonUnique({"NumeroCalendrierNotation", "DateDebut", "Libelle"}),
                IndexNonUnique({"Proprietaire"})},
      .References = {Reference("NumeroCalendrierNotation", "TXiCalendrierNotation", ZeroAutorise),
                     Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise)},
      .TablesGardees = {"TXiCalendrierNotation", "TXiCopieUtilisateur"},
      // A lost user copy leaves its periods without owner: they are not deleted.
      .Correcteurs = {CorrecteurSuppression("NumeroCalendrierNotation"), CorrecteurZero("Proprietaire")},
  };
  return schema;
}

// Only the eleven usual labels have an abbreviation: "Trimestre 2" gives "T2". The match is exact,
// so "trimestre 2" or a label of the user's own gives an empty string.
QString TXiPeriodeNotation::AbreviationParDefaut(const QString& ALibelle) {
  // The table holds pointers to the resource strings, not their texts: each text is obtained when
  // the loop calls the string, so nothing is frozen at the first call.
  static const std::pair<const TChaineRessource*, const TChaineRessource*> abreviations[] = {
      {&Chaines_ClientsServeurs_RS_S1, &TableKS_PeriodeNotation_RS_S1_Abr},
      {&Chaines_ClientsServeurs_RS_S2, &TableKS_PeriodeNotation_RS_S2_Abr},
      {&Chaines_ClientsServeurs_RS_S3, &TableKS_PeriodeNotation_RS_S3_Abr},
      {&Chaines_ClientsServeurs_RS_S4, &TableKS_PeriodeNotation_RS_S4_Abr},
      {&Chaines_ClientsServeurs_RS_S5, &TableKS_PeriodeNotation_RS_S5_Abr},
      {&Chaines_ClientsServeurs_RS_S6, &TableKS_PeriodeNotation_RS_S6_Abr},
      {&Chaines_ClientsServeurs_RS_S7, &TableKS_PeriodeNotation_RS_S7_Abr},
      {&Chaines_ClientsServeurs_RS_S8, &TableKS_PeriodeNotation_RS_S8_Abr},
      {&Chaines_ClientsServeurs_RS_T1, &TableKS_PeriodeNotation_RS_T1_Abr},
      {&Chaines_ClientsServeurs_RS_T2, &TableKS_PeriodeNotation_RS_T2_Abr},
      {&Chaines_ClientsServeurs_RS_T3, &TableKS_PeriodeNotation_RS_T3_Abr},
  };
  for (const auto& [libelle, abreviation] : abreviations)
    if ((*libelle)() == ALibelle) return (*abreviation)();
  return QString();
}

void TXiPeriodeNotation::InitialiserNouveau(TypePeriodeNotation& ARecord) {
  TXiPeriodeNotation_Base::InitialiserNouveau(ARecord);
  // Position 1 here, not 0 as for the calendars: this schema lists TXiCalendrierNotation first and
  // the user copies second.
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(1));
  ARecord.Couleur = CouleurGrise;
}

const TSchemaTable& TXiRelationRessourcePeriodeNotation_Base::Schema() {
  // A resource has at most one relation per period, by the first index. TablesGardees does not
  // follow the order of References: EstClasse relies on TXiResource's place there, position 1.
  // Losing the resource, the period or the calendar deletes the relation, which has no meaning
  // without them.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationRessourcePeriodeNotation"),
      .Index = {IndexUnique({"NumeroRessource", "NumeroPeriodeNotation"}),
                IndexNonUnique({"NumeroRessource", "NumeroCalendrierNotation"}),
                IndexNonUnique({"NumeroCalendrierNotation"}), IndexNonUnique({"NumeroPeriodeNotation"})},
      .References = {Reference("NumeroCalendrierNotation", "TXiCalendrierNotation", ZeroAutorise),
                     Reference("NumeroPeriodeNotation", "TXiPeriodeNotation", ZeroRefuse),
                     Reference("NumeroRessource", "TXiRessource", ZeroAutorise)},
      .TablesGardees = {"TXiCalendrierNotation", "TXiRessource", "TXiPeriodeNotation"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource"), CorrecteurSuppression("NumeroPeriodeNotation"),
                      CorrecteurSuppression("NumeroCalendrierNotation")},
  };
  return schema;
}

// Searches on the first field alone of the resource and period index. As that pair is unique, no
// period comes twice. Relations whose calendar is 0 are included, unlike in
// NumerosPeriodesDeClasse.
TCardinalDynArray TXiRelationRessourcePeriodeNotation_Base::NumerosPeriodesDeRessource(uint32_t ARessource) {
  TCardinalDynArray periodes;
  for (uint32_t numero : TrouverNumeros(IndexRessourcePeriode(), ARessource))
    periodes.push_back(Lire(numero).NumeroPeriodeNotation);
  return periodes;
}

// Needs no set to remove duplicates: for a given period, the unique pair allows each resource one
// relation.
TCardinalDynArray TXiRelationRessourcePeriodeNotation_Base::NumerosRessourcesDePeriode(uint32_t APeriode) {
  TCardinalDynArray ressources;
  for (uint32_t numero : IdentsParPeriodeNotation(APeriode)) ressources.push_back(Lire(numero).NumeroRessource);
  return ressources;
}

TCardinalDynArray TXiRelationRessourcePeriodeNotation_Base::NumerosRessourcesDuCalendrier(uint32_t ACalendrier) {
  // A resource has one relation per period, so one attached to three periods of the calendar is
  // met three times; the set keeps it once.
  TypeEnsembleCardinal ressources;
  for (uint32_t numero : IdentsParCalendrierNotation(ACalendrier)) ressources.Add(Lire(numero).NumeroRessource);
  return ressources.Items();
}

bool TXiRelationRessourcePeriodeNotation_Base::EstClasse(uint32_t ARessource) {
  // The cast gives null when the guarded table is absent or of another type. That case, like a
  // resource that does not exist, answers false rather than failing.
  const auto* ressources = dynamic_cast<const TXiRessource*>(TableGardee(1));
  const auto* ressource =
      ressources ? static_cast<const TypeRessource*>(ressources->GetDonneesArticle(ARessource)) : nullptr;
  return ressource && ressource->Genre == TypeGenreRessource::Classe;
}

uint32_t TXiRelationRessourcePeriodeNotation_Base::NumeroCalendrierNotationDeClasse(uint32_t ARessource) {
  if (!EstClasse(ARessource)) return 0;
  // By ascending calendar: the last one kept is the highest.
  uint32_t calendrier = 0;
  // Relations with calendars 0, 4 and 7 give 7. Calendar 0 means none and is passed over, so a
  // class with only such relations gets 0, the same answer as a resource that is not a class.
  for (uint32_t numero : IdentsParRessource(ARessource))
    if (const uint32_t c = Lire(numero).NumeroCalendrierNotation; c != 0) calendrier = c;
  return calendrier;
}

TCardinalDynArray TXiRelationRessourcePeriodeNotation_Base::NumerosPeriodesDeClasse(uint32_t ARessource) {
  TypeEnsembleCardinal periodes;
  if (!EstClasse(ARessource)) return periodes.Items();
  for (uint32_t numero : IdentsParRessource(ARessource)) {
    const TypeRelationRessourcePeriodeNotation& r = Lire(numero);
    // Relations without a calendar do not count for a class, in line with
    // NumeroCalendrierNotationDeClasse, but periods of all its other calendars are gathered, not
    // just those of the highest one.
    if (r.NumeroCalendrierNotation > 0) periodes.Add(r.NumeroPeriodeNotation);
  }
  return periodes.Items();
}

// No relation between the two answers false, so false does not prove that the resource follows the
// period. The arguments come in the opposite order to NumeroParRessourceEtPeriode, and both are
// plain numbers: the compiler would not notice a swap.
bool TXiRelationRessourcePeriodeNotation_Base::EstCloturee(uint32_t APeriode, uint32_t ARessource) {
  const uint32_t numero = NumeroParRessourceEtPeriode(ARessource, APeriode);
  return numero != 0 && bool(Lire(numero).EstCloture);
}

// Stops at the first open relation. A resource with no relation answers false, so false means
// either that all its periods are closed or that it has none.
bool TXiRelationRessourcePeriodeNotation_Base::APeriodeNonCloturee(uint32_t ARessource) {
  for (uint32_t numero : TrouverNumeros(IndexRessourcePeriode(), ARessource))
    if (!Lire(numero).EstCloture) return true;
  return false;
}

void TXiRelationRessourcePeriodeNotation::InitialiserNouveau(TypeRelationRessourcePeriodeNotation& ARecord) {
  // The base comes first so that the values below are the last written. The resource and period
  // are still for the caller to fill in, since the schema refuses a zero period.
  TXiRelationRessourcePeriodeNotation_Base::InitialiserNouveau(ARecord);
  ARecord.EstClotureAuto = true;
  ARecord.Coefficient = 256;  // 1.00
  ARecord.Arrondi = TypeArrondiNote::PasDArrondi;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeCalendrierNotation)
KS_TABLE_INSTANCES(TypePeriodeNotation)
KS_TABLE_INSTANCES(TypeRelationRessourcePeriodeNotation)

}  // namespace ks
