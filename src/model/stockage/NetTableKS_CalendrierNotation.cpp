/*
 * Maps the grading calendars, their periods and the three relations that tie a period to a
 * service, a module or a resource, between the stored records, the articles in memory and the SQL
 * tables. For each table one static list of columns gives both conversions and the SQL
 * description, and readers for older layouts bring their record to the current one, then correct
 * what the current mapping could not fill in. A period normally takes the owner of its calendar,
 * so a calendar has to be in before its periods. Below 12.0.0 the owner goes the other way:
 * calendars are read with none, periods keep their stored one, and a converter run after the
 * periods gives it to the calendar.
 */
#include "model/stockage/NetTableKS_CalendrierNotation.h"

#include <algorithm>
#include <span>

#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_CalendrierNotation.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetCalendrierNotation, Ident, IdentProprietaire, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeNetCalendrierNotationAvant12_0_0, Ident, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeNetPeriodeNotation, Ident, Libelle, IdentCalendrierNotation, DateDebut, DateFin, IdentProprietaire,
               Couleur, Abrev)
KS_TYPE_RECORD_DEFINIE(TypeNetPeriodeNotationAvant11_0_4, Ident, Libelle, IdentCalendrierNotation, DateDebut, DateFin,
               IdentProprietaire, Couleur)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationPeriodeNotationServiceNotation, Ident, IdentServiceNotation, IdentPeriodeNotation,
               PeriodeActive, MoyenneParSousMatiere, AvecBonus, CoefficientService, CoefficientNoteBasse,
               CoefficientNoteHaute, Arrondi, ArrondiMoyClasseGroupe)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationPeriodeNotationServiceNotationAvant12_0_0, Ident, IdentServiceNotation,
               IdentPeriodeNotation, PeriodeActive, MoyenneParSousMatiere, AvecBonus, UniquementNotesSupA10,
               CoefficientService, CoefficientNoteBasse, CoefficientNoteHaute, Arrondi, ArrondiMoyClasseGroupe)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationPeriodeNotationModuleNotation, Ident, IdentModuleNotation, IdentPeriodeNotation,
               ArrondiEleve, ArrondiGeneral)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationRessourcePeriodeNotation, Ident, IdentRessource, IdentPeriodeNotation, DateDebut,
               DateFin, EstCloture, EstClotureAuto, DatePublicationReleve, DatePublicationBulletin, Coefficient,
               Arrondi)

namespace net_table_calendrier_notation {

// One rule for reading and writing a period's owner, the same as the calendar's own owner
// reference uses in both directions.
constexpr auto cOptionnelleNTCN = TypeRegleReference::RR_Optionnelle;

// A period's owner: the owner of its calendar (its stored owner unused),
// else its stored owner.
void LireProprietairePeriodeNTCN(const TContexteStockage& AContexte, const TypeNetPeriodeNotation& AEnr,
                                 TypePeriodeNotation& ARecord, Ptr<IResultat>& AErreur) {
  // Tests the number already converted in ARecord, not the stored Ident, so the calendar reference
  // must be filled in first; the column list puts it ahead of this step. A period left with
  // calendar 0 falls back on its stored owner. Without a base, the fallback is called with a null
  // table.
  if (ARecord.NumeroCalendrierNotation != 0 && AContexte.Base && AContexte.Base->XiCalendrierNotation())
    ARecord.Proprietaire = AContexte.Base->XiCalendrierNotation()->Proprietaire(ARecord.NumeroCalendrierNotation);
  else
    ARecord.Proprietaire = IdentEnNumero(AContexte.Base ? AContexte.Base->XiCopieUtilisateur() : nullptr,
                                         AEnr.IdentProprietaire, cOptionnelleNTCN, AErreur, AContexte.Convertie);
}
void EcrireProprietairePeriodeNTCN(const TContexteStockage& AContexte, const TypePeriodeNotation& ARecord,
                                   TypeNetPeriodeNotation& AEnr, Ptr<IResultat>& AErreur) {
  // The owner is written whether or not the period has a calendar, although reading ignores it
  // when there is one. For a period of calendar 3 owned by user 7, the Ident of user 7 goes into
  // the row, and the next reading takes the owner from calendar 3 again.
  AEnr.IdentProprietaire = NumeroEnIdent(AContexte.Base ? AContexte.Base->XiCopieUtilisateur() : nullptr,
                                         ARecord.Proprietaire, cOptionnelleNTCN, AErreur, AContexte.Convertie);
}

// A period of an older file keeps its stored owner: the current row took
// its calendar's instead (and read nothing), the stored one is read here.
void ProprietaireStockePeriodeNTCN(const TNetXiKS& AD, const TypeNetPeriodeNotation& ACourant,
                                   TypePeriodeNotation& ARecord, Ptr<IResultat>& AErreur) {
  // Without a calendar, LireProprietairePeriodeNTCN has already converted the stored owner, and a
  // second conversion would only repeat that one.
  if (ARecord.NumeroCalendrierNotation == 0) return;
  TBaseXiKS* base = AD.BaseXiKS();
  // The calendar of an older file has owner 0 at this point, so the value taken from it is
  // replaced by the one stored with the period. TRenseignerProprietaireCalendrierNotation later
  // reads this owner to complete the calendar; left at 0, it would have nothing to pass on.
  ARecord.Proprietaire = IdentEnNumero(base ? base->XiCopieUtilisateur() : nullptr, ACourant.IdentProprietaire,
                                       cOptionnelleNTCN, AErreur, AD.TableConvertie());
}

// The SQL value of a decimal word: a real.
double DecimalSQLNTCN(uint16_t AMot) { return ValeurNoteNonSigneeEnReel(AMot); }

}  // namespace net_table_calendrier_notation

using namespace net_table_calendrier_notation;

// Derives the abbreviation that older period records lack from their label. The comparison is
// exact, case and spaces included: "Semestre 3" gives "S3" and "Trimestre 2" gives "T2", while
// "semestre 3" or "Semestre 3 bis" gives nothing.
QString AbreviationPeriodeAvant11_0_4(const QString& ALibelle) {
  // Semesters are recognised from 1 to 8, so "Semestre 9" goes on to the trimesters and ends with
  // no abbreviation.
  for (int i = 1; i <= 8; ++i)
    if (ALibelle == QStringLiteral("Semestre %1").arg(i)) return QStringLiteral("S%1").arg(i);
  // Trimesters stop at 3: "Trimestre 4" is treated as a free label.
  for (int i = 1; i <= 3; ++i)
    if (ALibelle == QStringLiteral("Trimestre %1").arg(i)) return QStringLiteral("T%1").arg(i);
  // A label outside both series gives a null string, so the period has an empty abbreviation
  // rather than a made-up one.
  return QString();
}

// --- grading calendars -------------------------------------------------------------------

const auto& TNetCalendrierNotation::Colonnes() {
  using N = TypeNetCalendrierNotation;
  using X = TypeCalendrierNotation;
  using enum TypeRegleReference;
  // The list is built on the first call and kept until the program ends, so the reference returned
  // stays valid. Each entry ties a stored field to a field of the article and describes its SQL
  // column; changing an entry therefore affects the file and the SQL side together.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_CALENDRIERNOTATION").Index("IX_KAL_CALENDRIERNOT", "LIBELLE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_CALENDRIERNOT"), Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 30)),
      Reference<&N::IdentProprietaire, &X::Proprietaire, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPROPRIETAIRE"),
          Cle("FK_CALNOTCOPIEUTILISATEUR", "TXiCopieUtilisateur")));
  return colonnes;
}
// The instantiation stands after Colonnes() because that function's return type is deduced from
// its body: code that calls it cannot be compiled before the definition. The same order holds for
// the other tables below.
template class TNetXiKSColonnes<TNetCalendrierNotation, TypeCalendrierNotation, TypeNetCalendrierNotation>;

// The older record has only Ident and Libelle, so there is no owner to read. Until the converter
// has run, a period that asks this calendar for its owner gets 0, which is why the older period
// readers go back to their own stored owner.
void TNetCalendrierNotationAvant12_0_0::ApresLectureArticle(const TypeNetCalendrierNotationAvant12_0_0&,
                                                            const TypeNetCalendrierNotation&,
                                                            TypeCalendrierNotation& ARecord, Ptr<IResultat>&) {
  ARecord.Proprietaire = 0;  // the periods' converter fills it in
}
template class TNetXiKSAncien<TNetCalendrierNotationAvant12_0_0, TNetCalendrierNotation,
                              TypeNetCalendrierNotationAvant12_0_0>;

// --- grading periods ---------------------------------------------------------------------

const auto& TNetPeriodeNotation::Colonnes() {
  using N = TypeNetPeriodeNotation;
  using X = TypePeriodeNotation;
  using enum TypeRegleReference;
  // The owner takes two entries. Ligne converts it through a pair of functions, since its value
  // depends on the calendar and not on one field alone, and ColonneSeule describes the SQL column
  // and foreign key of the same stored field. The calendar reference must stay ahead of Ligne,
  // whose reading function tests the calendar number.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PERIODENOTATION").Index("IX_KAL_PERIODENOTATIONLIBELLE", "LIBELLE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_PERIODENOTATION"), Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 32)),
      Reference<&N::IdentCalendrierNotation, &X::NumeroCalendrierNotation, &TBaseXiKS::XiCalendrierNotation>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTCALENDRIERNOTATION"),
          Cle("FK_PERIODECALENDRIERNOTATION", "TXiCalendrierNotation")),
      Copie<&N::DateDebut, &X::DateDebut>(SqlDate("DATEDEBUT")), Copie<&N::DateFin, &X::DateFin>(SqlDate("DATEFIN")),
      Ligne<&LireProprietairePeriodeNTCN, &EcrireProprietairePeriodeNTCN, &N::IdentProprietaire>(),
      ColonneSeule<&N::IdentProprietaire>(SqlReference("IDENTPROPRIETAIRE"),
                                          Cle("FK_PERIODENOTCOPIEUTILISATEUR", "TXiCopieUtilisateur")),
      Copie<&N::Couleur, &X::Couleur>(SqlCouleur("COULEUR")), Copie<&N::Abrev, &X::Abrev>(SqlTexte("ABREV", 5)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetPeriodeNotation, TypePeriodeNotation, TypeNetPeriodeNotation>;

// The record is the same as the current one; this reader exists for the owner rule alone. The
// columns are converted as for a current file, then the owner taken from the calendar is replaced
// by the stored one.
void TNetPeriodeNotationAvant12_0_0::ApresLectureArticle(const TypeNetPeriodeNotation&,
                                                         const TypeNetPeriodeNotation& ACourant,
                                                         TypePeriodeNotation& ARecord, Ptr<IResultat>& AErreur) {
  ProprietaireStockePeriodeNTCN(*this, ACourant, ARecord, AErreur);
}
template class TNetXiKSAncien<TNetPeriodeNotationAvant12_0_0, TNetPeriodeNotation, TypeNetPeriodeNotation>;

// Fills in the current record, not the article: the column entry for Abrev then copies the value
// like any other. A period stored as "Trimestre 1" thus arrives with "T1".
void TNetPeriodeNotationAvant11_0_4::Completer(const TypeNetPeriodeNotationAvant11_0_4& AAncien,
                                               TypeNetPeriodeNotation& ACourant, Ptr<IResultat>&) {
  ACourant.Abrev = AbreviationPeriodeAvant11_0_4(AAncien.Libelle);
}
// These files are also below 12.0.0, so besides the missing abbreviation they need the same owner
// correction as TNetPeriodeNotationAvant12_0_0.
void TNetPeriodeNotationAvant11_0_4::ApresLectureArticle(const TypeNetPeriodeNotationAvant11_0_4&,
                                                         const TypeNetPeriodeNotation& ACourant,
                                                         TypePeriodeNotation& ARecord, Ptr<IResultat>& AErreur) {
  ProprietaireStockePeriodeNTCN(*this, ACourant, ARecord, AErreur);
}
template class TNetXiKSAncien<TNetPeriodeNotationAvant11_0_4, TNetPeriodeNotation, TypeNetPeriodeNotationAvant11_0_4>;

// Has the service create example articles in a base that holds no period. The flag is ignored:
// only the content of the period table decides.
void TGestionnaireArticlesInitiauxPeriodeNotation::CreerArticlesInitiaux(bool) {
  TBaseXiKS* base = BaseXiKS();
  // A single existing period is enough to stop here, so examples are not mixed with the user's
  // data. The calendars are not looked at: a base with calendars but no period still gets the
  // examples.
  if (!base || !base->XiPeriodeNotation() || base->XiPeriodeNotation()->NombreArticles() != 0) return;
  // With no service available, the table simply stays empty.
  if (const Ptr<IServiceCalendrierNotation> service = ServiceBase<IServiceCalendrierNotation>(base))
    service->CreerArticlesExemples();
}

// Gives each calendar of an older file the owner of one of its periods. It needs both tables
// filled and the periods' stored owners already restored by their readers, hence its place after
// the period table. Without a base, one of the tables or the service, the calendars keep owner 0.
void TRenseignerProprietaireCalendrierNotation::TraiterPostTable(const TClass*, Ptr<IResultat>&) {
  if (!FBase || !FBase->XiCalendrierNotation() || !FBase->XiPeriodeNotation()) return;
  const Ptr<IServiceCalendrierNotation> service = ServiceBase<IServiceCalendrierNotation>(FBase);
  if (!service) return;
  TXiPeriodeNotation* periodes = FBase->XiPeriodeNotation();
  for (uint32_t calendrier : FBase->XiCalendrierNotation()->Numeros()) {
    TCardinalDynArray siennes = periodes->IdentsParCalendrierNotation(calendrier);
    // A calendar with no period has nothing to take an owner from and keeps 0. The test also
    // protects the next line, where the smallest element of an empty list could not be
    // dereferenced.
    if (siennes.empty()) continue;
    // Taking the lowest number makes the choice independent of the order of the list. With periods
    // 12, 4 and 9, period 4 decides, even if 9 and 12 have another owner.
    const uint32_t premiere = *std::min_element(siennes.begin(), siennes.end());
    // The change goes through the service one calendar at a time, as each may receive a different
    // owner; the span covers just the loop variable and is valid for this call only.
    service->ModifierProprioCalendriers(std::span<const uint32_t>(&calendrier, 1), periodes->Proprietaire(premiere),
                                        TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  }
}

// --- a service in a period ---------------------------------------------------------------

const auto& TNetRelationPeriodeNotationServiceNotation::Colonnes() {
  using N = TypeNetRelationPeriodeNotationServiceNotation;
  using X = TypeRelationPeriodeNotationServiceNotation;
  using enum TypeRegleReference;
  // The service is a required reference and the period an optional one, so a relation may stand
  // without a period but not without its service. Coefficients are copied as 16-bit words and
  // become reals only for SQL, through DecimalSQLNTCN; in the same way, roundings are turned into
  // text by LibelleArrondi only for their SQL column.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_PERIODENOTATIONSERVICENOTATION"), Ident<&N::Ident, &X::Ident>("PK_KAL_REL_PERIODESERVICENOTE"),
      Reference<&N::IdentServiceNotation, &X::NumeroServiceNotation, &TBaseXiKS::XiServiceNotation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTSERVICENOTATION", NonNul),
          Cle("FK_REL_PERIODESERVICESERVICE", "TXiServiceNotation")),
      Reference<&N::IdentPeriodeNotation, &X::NumeroPeriodeNotation, &TBaseXiKS::XiPeriodeNotation>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPERIODENOTATION"),
          Cle("FK_REL_PERIODESERVICEPERIODE", "TXiPeriodeNotation")),
      CalendrierDeLaPeriodeNotation<N, X>(),
      Copie<&N::PeriodeActive, &X::PeriodeActive>(SqlBooleen("PERIODEACTIVE")),
      Copie<&N::MoyenneParSousMatiere, &X::MoyenneParSousMatiere>(SqlBooleen("MOYENNESOUSMATIERE")),
      Copie<&N::AvecBonus, &X::AvecBonus>(SqlBooleen("AVECBONUS")),
      Copie<&N::CoefficientService, &X::CoefficientService>(SqlReel("COEFFSERVICE", &DecimalSQLNTCN)),
      Copie<&N::CoefficientNoteBasse, &X::CoefficientNoteBasse>(SqlReel("COEFFNOTEBASSE", &DecimalSQLNTCN)),
      Copie<&N::CoefficientNoteHaute, &X::CoefficientNoteHaute>(SqlReel("COEFFNOTEHAUTE", &DecimalSQLNTCN)),
      Copie<&N::Arrondi, &X::Arrondi>(SqlTexte("ARRONDI", 50, &LibelleArrondi)),
      Copie<&N::ArrondiMoyClasseGroupe, &X::ArrondiMoyClasseGroupe>(SqlTexte("ARRONDIMOYCLASSE", 50, &LibelleArrondi)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationPeriodeNotationServiceNotation, TypeRelationPeriodeNotationServiceNotation,
                                TypeNetRelationPeriodeNotationServiceNotation>;
// The older record also holds UniquementNotesSupA10, which has no field in the current record to
// go to.
template class TNetXiKSAncien<TNetRelationPeriodeNotationServiceNotationAvant12_0_0,
                              TNetRelationPeriodeNotationServiceNotation,
                              TypeNetRelationPeriodeNotationServiceNotationAvant12_0_0>;

// --- a module in a period ----------------------------------------------------------------

const auto& TNetRelationPeriodeNotationModuleNotation::Colonnes() {
  using N = TypeNetRelationPeriodeNotationModuleNotation;
  using X = TypeRelationPeriodeNotationModuleNotation;
  using enum TypeRegleReference;
  // The RR_ rules govern the conversion of a reference, while NonNul concerns only its SQL column;
  // the two are set separately. The index begins with the module, so it serves a search by module
  // alone as well as by module and period, but not one by period alone.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_PERIODENOTATIONMODULENOTATION")
          .Index("IX_KAL_REL_PERIODEMODULENOT", "IDENTMODULENOTATION, IDENTPERIODENOTATION"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_REL_PERIODEMODULENOT"),
      Reference<&N::IdentModuleNotation, &X::NumeroModuleNotation, &TBaseXiKS::XiModuleNotation>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTMODULENOTATION", NonNul),
          Cle("FK_REL_PERIODEMODULENOT", "TXiModuleNotation")),
      Reference<&N::IdentPeriodeNotation, &X::NumeroPeriodeNotation, &TBaseXiKS::XiPeriodeNotation>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPERIODENOTATION", NonNul),
          Cle("FK_REL_PERIODEMODULENOTATION", "TXiPeriodeNotation")),
      CalendrierDeLaPeriodeNotation<N, X>(),
      Copie<&N::ArrondiEleve, &X::ArrondiEleve>(SqlTexte("ARRONDIELEVE", 50, &LibelleArrondi)),
      Copie<&N::ArrondiGeneral, &X::ArrondiGeneral>(SqlTexte("ARRONDIGENERAL", 50, &LibelleArrondi)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationPeriodeNotationModuleNotation, TypeRelationPeriodeNotationModuleNotation,
                                TypeNetRelationPeriodeNotationModuleNotation>;

// --- a resource in a period --------------------------------------------------------------

const auto& TNetRelationRessourcePeriodeNotation::Colonnes() {
  using N = TypeNetRelationRessourcePeriodeNotation;
  using X = TypeRelationRessourcePeriodeNotation;
  using enum TypeRegleReference;
  // The row has its own start and end dates beside those of the period. They are copied as stored,
  // and nothing here compares them with the period's.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_RESSOURCEPERIODENOTATION"), Ident<&N::Ident, &X::Ident>("PK_KAL_REL_RESPERIODENOTE"),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_REL_RESPERIODERESSOURCE", "TXiRessource")),
      Reference<&N::IdentPeriodeNotation, &X::NumeroPeriodeNotation, &TBaseXiKS::XiPeriodeNotation>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPERIODENOTATION", NonNul),
          Cle("FK_REL_RESPERIODEPERIODE", "TXiPeriodeNotation")),
      CalendrierDeLaPeriodeNotation<N, X>(), Copie<&N::DateDebut, &X::DateDebut>(SqlDate("DATEDEBUT")),
      Copie<&N::DateFin, &X::DateFin>(SqlDate("DATEFIN")),
      Copie<&N::EstCloture, &X::EstCloture>(SqlBooleen("ESTCLOTURE")),
      Copie<&N::EstClotureAuto, &X::EstClotureAuto>(SqlBooleen("ESTCLOTUREAUTO")),
      Copie<&N::DatePublicationReleve, &X::DatePublicationReleve>(SqlDate("DATEPUBLICATIONRELEVE")),
      Copie<&N::DatePublicationBulletin, &X::DatePublicationBulletin>(SqlDate("DATEPUBLICATIONBULLETIN")),
      Copie<&N::Coefficient, &X::Coefficient>(SqlReel("COEFFICIENT", &DecimalSQLNTCN)),
      Copie<&N::Arrondi, &X::Arrondi>(SqlTexte("ARRONDI", 50, &LibelleArrondi)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationRessourcePeriodeNotation, TypeRelationRessourcePeriodeNotation,
                                TypeNetRelationRessourcePeriodeNotation>;

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateurCalendrierNotation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // Nothing is registered here for the missing owners of older calendars: that converter needs the
  // periods too, so TInstanciateurPeriodeNotation registers it.
  return InstancierTableKS<TInstanciateurCalendrierNotation, TNetCalendrierNotation>(ANetBase, ALigne);
}

// Besides creating the descriptor, attaches to the base what the period table needs around its
// reading: the creator of the example articles, whatever the version, and the owner converter for
// older files.
TNetXi* TInstanciateurPeriodeNotation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurPeriodeNotation, TNetPeriodeNotation>(ANetBase, ALigne);
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  // A null base, or one of another type, still gets its descriptor but neither the example
  // articles nor the converter.
  if (!base) return descripteur;
  base->DeclarerGestionnaireArticlesInitiaux(TXiPeriodeNotation::Class(),
                                             Nouveau<TGestionnaireArticlesInitiauxPeriodeNotation>(base).get());
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  // The version test matters: from 12.0.0 a calendar stores its own owner, which the converter
  // would overwrite with that of its lowest-numbered period. A file at 11.0.4 registers it, a file
  // at 12.0.0 does not. The class given last is the table the conversion is tied to.
  if (convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0})
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreerProprioCalendrierNotationAvant12_0_0"),
                                                  NouveauDetenu<TRenseignerProprietaireCalendrierNotation>(base),
                                                  {&TXiPeriodeNotation::Class()});
  return descripteur;
}

// This relation and the two below register neither initial articles nor a converter, so the
// descriptor is all they return and set up.
TNetXi* TInstanciateurRelationPeriodeNotationServiceNotation::Instancier(TNetBase* ANetBase,
                                                                         const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationPeriodeNotationServiceNotation,
                           TNetRelationPeriodeNotationServiceNotation>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationPeriodeNotationModuleNotation::Instancier(TNetBase* ANetBase,
                                                                        const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationPeriodeNotationModuleNotation,
                           TNetRelationPeriodeNotationModuleNotation>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationRessourcePeriodeNotation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationRessourcePeriodeNotation, TNetRelationRessourcePeriodeNotation>(
      ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxPeriodeNotation)
KS_CLASSE_DEFINIE(TRenseignerProprietaireCalendrierNotation)

}  // namespace ks
