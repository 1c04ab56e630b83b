/*
 * Binds each grading row in memory to its stored record, its SQL columns and the tables its
 * references point to. A Colonnes method builds that binding once, and the descriptor templates
 * instantiated after it use the binding to read, write and export rows. Instanciators hand out the
 * descriptor for a table, and two of them also register follow-up work with the base: assigning
 * kinds to older assessments, and filling an empty list of decisions. That work runs later,
 * against the in-memory tables, so the instanciators themselves touch no row.
 */
#include "model/stockage/NetTableKS_Devoir.h"

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Decision.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetDevoir, Ident, IdentServiceNotation, DateDevoir, Coefficient, Verrouille, Facultatif, Bonus,
               Commentaire, Bareme, RamenerSur20, DatePublication, IdentGenreNotation)
KS_TYPE_RECORD_DEFINIE(TypeNetDevoirAvant12_0_0, Ident, IdentServiceNotation, DateDevoir, Coefficient, Verrouille, Facultatif,
               Bonus, Commentaire, Bareme, RamenerSur20, DatePublication)
KS_TYPE_RECORD_DEFINIE(TypeNetNoteDEleve, Ident, Note, IdentEleve, IdentDevoir)
KS_TYPE_RECORD_DEFINIE(TypeNetAppreciation, Ident, IdentEleve, Intitule, IdentRelationPeriodeNotationServiceNotation)
KS_TYPE_RECORD_DEFINIE(TypeNetAppreciationAvant12_0_0, Ident, IdentEleve, Intitule, GenreAppreciation,
               IdentRelationPeriodeNotationServiceNotation)
KS_TYPE_RECORD_DEFINIE(TypeNetDecision, Ident, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationDevoirRessourcePeriodeNotation, Ident, IdentDevoir, IdentRessource, IdentPeriodeNotation)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationEleveServiceNotation, Ident, IdentEleve, IdentRelationPeriodeNotationService, Bonus)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationEleveRessourcePeriodeNotation, Ident, IdentEleve, IdentRessource, IdentPeriodeNotation,
               IdentDecision, ObservationGenerale, Correction)

namespace net_table_devoir {

// The SQL values of a decimal word and of a mark word: reals.
double DecimalSQLNTD(uint16_t AMot) { return ValeurNoteNonSigneeEnReel(AMot); }
// The cast keeps the sixteen bits and changes only how they are typed, because a mark can be
// negative while a decimal word cannot. The high byte holds whole points and the low byte
// hundredths: 0x0F32 is 15 and 50 hundredths, so 15.5. With the top bit set the value is negative:
// 0x8132 gives -1.5.
double NoteSQLNTD(uint16_t AMot) { return ValeurNoteEnReel(int16_t(AMot)); }

}  // namespace net_table_devoir

using namespace net_table_devoir;

// --- assessments -------------------------------------------------------------------------

const auto& TNetDevoir::Colonnes() {
  using N = TypeNetDevoir;
  using X = TypeDevoir;
  using enum TypeRegleReference;
  // The kind comes last among the entries, as it does in the stored bytes, but the explicit SQL
  // list puts IDENTGENRENOTATION right after the service. A new field therefore needs its place
  // chosen twice, once in the record and entries and once in that list. The two rules of a
  // Reference are for reading and then for writing. Coefficient and scale go through the unsigned
  // conversion, so a stored 0x1400 exports as 20.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_DEVOIR")
          .Colonnes("IDENT, IDENTSERVICENOTATION, IDENTGENRENOTATION, DATEDEVOIR, COEFFICIENT, VERROUILLE, "
                    "FACULTATIF, BONUS, COMMENTAIRE, BAREME, RAMENERSUR20, DATEPUBLICATION"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_DEVOIR"),
      Reference<&N::IdentServiceNotation, &X::NumeroServiceNotation, &TBaseXiKS::XiServiceNotation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTSERVICENOTATION", NonNul),
          Cle("FK_DEVOIRSERVICENOTATION", "TXiServiceNotation")),
      Copie<&N::DateDevoir, &X::DateDevoir>(SqlDate("DATEDEVOIR")),
      Copie<&N::Coefficient, &X::Coefficient>(SqlReel("COEFFICIENT", &DecimalSQLNTD)),
      Copie<&N::Verrouille, &X::Verrouille>(SqlBooleen("VERROUILLE")),
      Copie<&N::Facultatif, &X::Facultatif>(SqlBooleen("FACULTATIF")),
      Copie<&N::Bonus, &X::Bonus>(SqlBooleen("BONUS")),
      Copie<&N::Commentaire, &X::Commentaire>(SqlTexte("COMMENTAIRE", 255)),
      Copie<&N::Bareme, &X::Bareme>(SqlReel("BAREME", &DecimalSQLNTD)),
      Copie<&N::RamenerSur20, &X::RamenerSur20>(SqlBooleen("RAMENERSUR20")),
      Copie<&N::DatePublication, &X::DatePublication>(SqlDate("DATEPUBLICATION")),
      Reference<&N::IdentGenreNotation, &X::NumeroGenreNotation, &TBaseXiKS::XiGenreNotation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTGENRENOTATION", NonNul),
          Cle("FK_DEVOIRGENRENOTATION", "TXiGenreNotation")));
  // The binding is a function-local static, built on the first call, so the reference returned
  // stays valid for later callers.
  return colonnes;
}
// This instantiation has to follow the body of Colonnes: its return type is auto, and such a
// function cannot be used before its definition has been seen. The same order holds for the other
// tables below.
template class TNetXiKSColonnes<TNetDevoir, TypeDevoir, TypeNetDevoir>;

// Runs for a row read in the older layout, after its fields have been carried over to the current
// record. Neither record is consulted, since the older one has no kind to offer.
void TNetDevoirAvant12_0_0::ApresLectureArticle(const TypeNetDevoirAvant12_0_0&, const TypeNetDevoir&,
                                                TypeDevoir& ARecord, Ptr<IResultat>&) {
  ARecord.NumeroGenreNotation = 0;  // given by TRenseignerGenreNotationDevoir once the table is read
}
template class TNetXiKSAncien<TNetDevoirAvant12_0_0, TNetDevoir, TypeNetDevoirAvant12_0_0>;

// Works on the whole assessments table at once, not on a row. Both parameters are left unnamed:
// the class that triggered the call is not checked, and no error is handed back through the
// result. Without a base nothing happens.
void TRenseignerGenreNotationDevoir::TraiterPostTable(const TClass*, Ptr<IResultat>&) {
  if (!FBase) return;
  // Kinds are made before the links between services and kinds, because a link names a kind by its
  // number. When kinds and links are already present, these calls leave them as they are, and the
  // existing default is used below.
  FBase->CreerArticlesInitiaux(&TXiGenreNotation::Class(), false);
  FBase->CreerArticlesInitiaux(&TXiRelationServiceNotationGenreNotation::Class(), false);
  TXiDevoir* devoirs = FBase->XiDevoir();
  TXiRelationServiceNotationGenreNotation* liens = FBase->XiRelationServiceNotationGenreNotation();
  if (!devoirs || !liens || !FBase->XiServiceNotation()) return;
  // Goes through services and not directly through assessments, so the default kind is looked up
  // once per service. Assessments that are attached to no existing service are not reached.
  for (uint32_t service : FBase->XiServiceNotation()->Numeros()) {
    // The default is the link marked as such, not the first one: a service linked to kind 51
    // without the mark and to kind 52 with it gives 52 to its assessments.
    const uint32_t genre = liens->NumeroGenreParDefaut(service);
    for (uint32_t devoir : devoirs->IdentsParServiceNotation(service)) {
      TypeDevoir r;
      // The whole row is loaded first because ModifierArticle takes a full record. Writing back a
      // record with only the kind filled in would wipe the date, coefficient and other fields. A
      // row that cannot be read is skipped and the rest continue.
      if (!devoirs->TryLireArticle(devoir, &r)) continue;
      r.NumeroGenreNotation = genre;
      devoirs->ModifierArticle(devoir, r);
    }
  }
}

// --- marks -------------------------------------------------------------------------------

const auto& TNetNoteDEleve::Colonnes() {
  using N = TypeNetNoteDEleve;
  using X = TypeNoteDEleve;
  using enum TypeRegleReference;
  // The mark uses the signed conversion, unlike the coefficient of an assessment. Both references
  // are required, yet a failed one does not lose the row on reading: a mark naming an unknown
  // assessment 99 is reported, then kept with assessment 0.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_NOTEDELEVE"), Ident<&N::Ident, &X::Ident>("PK_KAL_NOTEDELEVE"),
      Copie<&N::Note, &X::Note>(SqlReel("NOTE", &NoteSQLNTD)),
      Reference<&N::IdentEleve, &X::NumeroEleve, &TBaseXiKS::XiEleve>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTELEVE", NonNul), Cle("FK_NOTEDELEVEELEVE", "TXiEleve")),
      Reference<&N::IdentDevoir, &X::NumeroDevoir, &TBaseXiKS::XiDevoir>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTDEVOIR", NonNul), Cle("FK_NOTEDELEVEDEVOIR", "TXiDevoir")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetNoteDEleve, TypeNoteDEleve, TypeNetNoteDEleve>;

// --- appraisals --------------------------------------------------------------------------

const auto& TNetAppreciation::Colonnes() {
  using N = TypeNetAppreciation;
  using X = TypeAppreciation;
  using enum TypeRegleReference;
  // There is no direct reference to a service or a period: the last reference points to the row
  // joining the two, and both are found through it. Its SQL column has a shorter name than the
  // field, so the two must not be assumed equal.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_APPRECIATION"), Ident<&N::Ident, &X::Ident>("PK_KAL_APPRECIATION"),
      Reference<&N::IdentEleve, &X::NumeroEleve, &TBaseXiKS::XiEleve>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTELEVE", NonNul), Cle("FK_APPRECIATIONELEVE", "TXiEleve")),
      Copie<&N::Intitule, &X::Intitule>(SqlTexte("INTITULE", 255)),
      Reference<&N::IdentRelationPeriodeNotationServiceNotation, &X::NumeroRelationPeriodeNotationServiceNotation,
                &TBaseXiKS::XiRelationPeriodeNotationServiceNotation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRELPERIODESERVICE", NonNul),
          Cle("FK_APPRECIATIONPERIODESERVICE", "TXiRelationPeriodeNotationServiceNotation")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetAppreciation, TypeAppreciation, TypeNetAppreciation>;
// The older record has its kind just before the last reference, one byte that must be consumed for
// the reference to be read from the right place. No hook is needed after reading, since the
// current row has no field left to fill.
template class TNetXiKSAncien<TNetAppreciationAvant12_0_0, TNetAppreciation, TypeNetAppreciationAvant12_0_0>;

// --- decisions ---------------------------------------------------------------------------

const auto& TNetDecision::Colonnes() {
  using N = TypeNetDecision;
  using X = TypeDecision;
  // The label is the sole content of a decision, and its SQL column refuses null, unlike the free
  // texts of the other tables.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_DECISION"), Ident<&N::Ident, &X::Ident>("PK_KAL_DECISION"),
      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 80, NonNul)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetDecision, TypeDecision, TypeNetDecision>;

// The flag is ignored. The work is done only on an empty table, so a second call after a
// successful one adds nothing, and a list that already has rows is left as it stands.
void TGestionnaireArticlesInitiauxDecision::CreerArticlesInitiaux(bool) {
  TXiDecision* table = BaseXiKS() ? BaseXiKS()->XiDecision() : nullptr;
  if (!table || table->NombreArticles() != 0) return;
  // Rows are created through the service, not added to the table directly, so the service can
  // refuse one. With no service available the table stays empty.
  const Ptr<IServiceDecision> service = ServiceBase<IServiceDecision>(BaseXiKS());
  if (!service) return;
  for (const char* libelle : {"Année validée", "Semestre validé"}) {
    const QString texte = QString::fromUtf8(libelle);
    // Checked again for each label, as the emptiness test above was made before the first
    // creation.
    if (table->NumeroParLibelle(texte) != 0) continue;
    // The try sits inside the loop so that a refusal of the first label still lets the second be
    // created. The refused label is not retried later: the table then has one row, and the test
    // for an empty table returns early. Exceptions of other types pass through to the caller.
    try {
      uint32_t cree = 0;
      // The new number is required by the call but not used afterwards.
      service->Creer(texte, cree);
    } catch (const Exception&) {
      // A refused decision leaves the next one to be created.
    }
  }
}

// --- assessments of a resource in a period -----------------------------------------------

const auto& TNetRelationDevoirRessourcePeriodeNotation::Colonnes() {
  using N = TypeNetRelationDevoirRessourcePeriodeNotation;
  using X = TypeRelationDevoirRessourcePeriodeNotation;
  using enum TypeRegleReference;
  // The stored row has four numbers, while the row in memory also has a calendar. The last entry
  // derives it from the period: a link to period 20, which belongs to calendar 10, reads with
  // calendar 10. Having no SQL description, the calendar is not exported either.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_DEVOIRRESSOURCEPERIODENOTATION"), Ident<&N::Ident, &X::Ident>("PK_KAL_REL_DEVOIRRESPERIODE"),
      Reference<&N::IdentDevoir, &X::NumeroDevoir, &TBaseXiKS::XiDevoir>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTDEVOIR", NonNul),
          Cle("FK_REL_DEVOIRRESPERIODEDEVOIR", "TXiDevoir")),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_REL_DEVOIRRESPERIODERES", "TXiRessource")),
      Reference<&N::IdentPeriodeNotation, &X::NumeroPeriodeNotation, &TBaseXiKS::XiPeriodeNotation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTPERIODENOTATION", NonNul),
          Cle("FK_REL_DEVOIRRESPERIODEPERIODE", "TXiPeriodeNotation")),
      CalendrierDeLaPeriodeNotation<N, X>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationDevoirRessourcePeriodeNotation, TypeRelationDevoirRessourcePeriodeNotation,
                                TypeNetRelationDevoirRessourcePeriodeNotation>;

// --- a student's bonus -------------------------------------------------------------------

const auto& TNetRelationEleveServiceNotation::Colonnes() {
  using N = TypeNetRelationEleveServiceNotation;
  using X = TypeRelationEleveServiceNotation;
  using enum TypeRegleReference;
  // The bonus here is an amount, stored as a mark word and able to be negative: bytes 32 01 are
  // 0x0132, exported as 1.5. It is unrelated in type to the bonus of an assessment, which is a yes
  // or no flag.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_ELEVESERVICENOTATION"), Ident<&N::Ident, &X::Ident>("PK_KAL_REL_ELEVESERVICENOTE"),
      Reference<&N::IdentEleve, &X::NumeroEleve, &TBaseXiKS::XiEleve>(RR_Obligatoire, RR_Obligatoire,
                                                                     SqlReference("IDENTELEVE", NonNul),
                                                                     Cle("FK_REL_ELEVESERVICEELEVE", "TXiEleve")),
      Reference<&N::IdentRelationPeriodeNotationService, &X::NumeroRelationPeriodeNotationService,
                &TBaseXiKS::XiRelationPeriodeNotationServiceNotation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTPERIODESERVICENOTE", NonNul),
          Cle("FK_REL_ELVSERVPERIODESERVNOT", "TXiRelationPeriodeNotationServiceNotation")),
      Copie<&N::Bonus, &X::Bonus>(SqlReel("BONUS", &NoteSQLNTD)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationEleveServiceNotation, TypeRelationEleveServiceNotation,
                                TypeNetRelationEleveServiceNotation>;

// --- a student's result in a period ------------------------------------------------------

const auto& TNetRelationEleveRessourcePeriodeNotation::Colonnes() {
  using N = TypeNetRelationEleveRessourcePeriodeNotation;
  using X = TypeRelationEleveRessourcePeriodeNotation;
  using enum TypeRegleReference;
  // With no SQL table, the entries carry neither column descriptions nor key names. The decision
  // is the one optional reference: 0 is accepted silently, but a nonzero number that matches no
  // decision, such as 99, is still reported on reading.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentEleve, &X::NumeroEleve, &TBaseXiKS::XiEleve>(RR_Obligatoire, RR_Obligatoire),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(RR_Obligatoire, RR_Obligatoire),
      Reference<&N::IdentPeriodeNotation, &X::NumeroPeriodeNotation, &TBaseXiKS::XiPeriodeNotation>(RR_Obligatoire,
                                                                                                   RR_Obligatoire),
      Reference<&N::IdentDecision, &X::NumeroDecision, &TBaseXiKS::XiDecision>(RR_Optionnelle, RR_Optionnelle),
      Copie<&N::ObservationGenerale, &X::ObservationGenerale>(), Copie<&N::Correction, &X::Correction>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationEleveRessourcePeriodeNotation, TypeRelationEleveRessourcePeriodeNotation,
                                TypeNetRelationEleveRessourcePeriodeNotation>;

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateurDevoir::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurDevoir, TNetDevoir>(ANetBase, ALigne);
  // Every assessment read through the older layout (below 12.0.0.0, four
  // numbers) needs its kind: the converter runs for the same files, so that
  // a 12.0.0 file does not keep kind 0, which could not be written back.
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  if (base && convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0, 0})
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("AssignerGenreNotationDevoirsAvant12_0_0"),
                                                  NouveauDetenu<TRenseignerGenreNotationDevoir>(base),
                                                  {&TXiDevoir::Class()});
  // Returned whether or not the converter was registered, because reading the rows does not depend
  // on it.
  return descripteur;
}

TNetXi* TInstanciateurNoteDEleve::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurNoteDEleve, TNetNoteDEleve>(ANetBase, ALigne);
}

TNetXi* TInstanciateurAppreciation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurAppreciation, TNetAppreciation>(ANetBase, ALigne);
}

TNetXi* TInstanciateurDecision::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurDecision, TNetDecision>(ANetBase, ALigne);
  // Declares the manager against the decisions' class, and no row is created at this point.
  // Creation happens when the base is asked for that class's initial rows. The temporary Ptr holds
  // the manager only until the end of this statement.
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiDecision::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxDecision>(base).get());
  return descripteur;
}

TNetXi* TInstanciateurRelationDevoirRessourcePeriodeNotation::Instancier(TNetBase* ANetBase,
                                                                         const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationDevoirRessourcePeriodeNotation,
                           TNetRelationDevoirRessourcePeriodeNotation>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationEleveServiceNotation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationEleveServiceNotation, TNetRelationEleveServiceNotation>(ANetBase,
                                                                                                         ALigne);
}

// Nothing is registered for results: unlike decisions they have no initial rows, and no converter
// completes them.
TNetXi* TInstanciateurRelationEleveRessourcePeriodeNotation::Instancier(TNetBase* ANetBase,
                                                                        const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationEleveRessourcePeriodeNotation,
                           TNetRelationEleveRessourcePeriodeNotation>(ANetBase, ALigne);
}

// Definitions matching the KS_CLASSE_DECLAREE lines of the header, needed for the converter and
// the manager only; the descriptors are declared through the KS_NET macros instead.
KS_CLASSE_DEFINIE(TRenseignerGenreNotationDevoir)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxDecision)

}  // namespace ks
