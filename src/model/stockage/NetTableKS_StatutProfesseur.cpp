/*
 * Maps the tables about teachers (statuses, weekly quotas, authorisation profiles, hourly costs,
 * diplomas) and the one linking managers to rooms between stored rows and in-memory records, and
 * supplies the built-in rows that two of them need. For each table, Colonnes() gives one static
 * description pairing stored field, memory field and SQL column, and a column template is
 * instantiated on the class that owns it. Rows in an older format have classes of their own, which
 * turn old units and layouts into the current ones once the row is read. The instanciators at the
 * end build the table descriptors; those for statuses and profiles also register a manager with
 * the base, whose CreerArticlesInitiaux adds or adopts the built-in rows through the service
 * layer. In those managers a row number of 0 means "no such row".
 */
#include "model/stockage/NetTableKS_StatutProfesseur.h"

#include "core/objects/ChainesRessources.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/interfaces/ServiceKS_AutorisationProfesseur.h"
#include "model/interfaces/ServiceKS_StatutProfesseur.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetStatutProfesseur, Ident, Nom, Quotite, T1, T2Forfait, T3, Defaut, QuotiteHebdomadaire,
               MaxT1ParSemaine, MaxT1ParCycle, DomaineApplication)
KS_TYPE_RECORD_DEFINIE(TypeNetStatutProfesseurAvant11_0_0, Ident, Nom, Quotite, T1, T2Forfait, T3, Defaut,
               QuotiteHebdomadaire, MaxT1ParSemaine, MaxT1ParCycle, DomaineApplication)
KS_TYPE_RECORD_DEFINIE(TypeNetQuotitesProfesseur, Ident, IdentProfesseur, Quotites)
KS_TYPE_RECORD_DEFINIE(TypeNetAutorisationProfesseur, Ident, OrigineCreation, Libelle, Autorisations)
KS_TYPE_RECORD_DEFINIE(TypeNetAutorisationProfesseurAvant12_0_1, Ident, OrigineCreation, Libelle, Autorisations)
KS_TYPE_RECORD_DEFINIE(TypeNetCoutHoraire, Ident, Valeur)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationCoutProfesseur, Ident, IdentProfesseur, IdentPromotion, IdentCout)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationProfesseurDiplome, Ident, IdentNumeroProfesseur, IdentNumeroDiplome)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationLogisticienSalle, Ident, IdentLogisticien, IdentSalle)

KS_CHAINE_RESSOURCE(NetTableKS_StatutProfesseur, Profil1, "Profil 1")

namespace net_table_statut {

// The first error becomes the result itself and later ones are attached under it, so a caller
// starts with a null AErreur and tests it once at the end. With three failures, AErreur still
// points to the first, which has had the other two added to it.
void ChainerErreurNTS(const QString& AMessage, Ptr<IResultat>& AErreur) {
  const Ptr<IResultat> erreur = Nouveau<TErreur>(AMessage);
  if (!AErreur) AErreur = erreur;
  else AErreur->AjouterResultat(erreur.get());
}

// The built-in statuses: name, yearly service, T1, T3 (minutes).
struct TStatutIntegreNTS {
  // UTF-8 bytes, since one name has accents: decode with QString::fromUtf8 before comparing or
  // storing, as CreerArticlesInitiaux does.
  const char* Nom;
  int32_t Quotite, T1, T3;
};
// "PEG" must stay first: CreerArticlesInitiaux takes the number of the first entry as the
// candidate for default status. The names are also the lookup keys, so changing one here makes the
// next run look for, and possibly create, a different status. In hours, 86100 minutes is 1435 h,
// 50400 is 840 h, 52920 is 882 h, 55440 is 924 h and 11070 is 184 h 30.
constexpr TStatutIntegreNTS cStatutsIntegresNTS[] = {
    {"PEG", 86100, 50400, 11070},           {"PETT", 86100, 50400, 11070},
    {"PEPTP électricité", 86100, 52920, 11070}, {"PEPTP autre", 86100, 55440, 11070},
    {"Formateur EPS", 86100, 55440, 11070}, {"Educateur sportif", 86100, 55440, 11070}};

}  // namespace net_table_statut

using namespace net_table_statut;

// The value equals 2^42 - 2: bit 0 stays clear, so the set starts at element 1 and not at 0.
TypeDomaine DomaineApplicationParDefautStocke() {
  // Bits 1 to 41: the stored bytes FE FF FF FF FF 03 00 00.
  return TypeDomaine::DepuisValeur(0x000003FFFFFFFFFEull);
}

// --- statuses --------------------------------------------------------------------------------

namespace net_table_statut {
// An empty application week set reads as the default one.
TypeDomaine DomaineApplicationLuNTS(const TypeDomaine& ADomaine) {
  // Zero works as "not set" in storage, so an empty set does not survive a save and a reload: it
  // is written as 0 and comes back as bits 1 to 41.
  return ADomaine.Valeur() == 0 ? DomaineApplicationParDefautStocke() : ADomaine;
}
// Written as it stands: the default is substituted on reading only, so a row holding 0 stays at 0
// until its record is saved again.
TypeDomaine DomaineApplicationEcritNTS(const TypeDomaine& ADomaine) { return ADomaine; }
}  // namespace net_table_statut

// The return type is deduced from the body, so this definition has to come before any code that
// calls Colonnes(). The same holds for the other tables below.
const auto& TNetStatutProfesseur::Colonnes() {
  using N = TypeNetStatutProfesseur;
  using X = TypeStatutProfesseur;
  // Built on the first call and shared afterwards, which is why a reference can be returned. Each
  // entry ties one stored field to one memory field; all are plain copies except
  // DomaineApplication, which goes through the two functions above so that an empty set gets its
  // default.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_STATUTPROFESSEUR").Index("IX_KAL_STATUTPROFESSEUR", "NOM"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 30, NonNul)), Copie<&N::Quotite, &X::Quotite>(SqlEntier("QUOTITE")),
      Copie<&N::T1, &X::T1>(SqlEntier("T1")), Copie<&N::T2Forfait, &X::T2Forfait>(SqlEntier("T2FORFAIT")),
      Copie<&N::T3, &X::T3>(SqlEntier("T3")), Copie<&N::Defaut, &X::Defaut>(SqlBooleen("DEFAUT")),
      Copie<&N::QuotiteHebdomadaire, &X::QuotiteHebdomadaire>(SqlEntier("QUOTITEHEBDOMADAIRE")),
      Copie<&N::MaxT1ParSemaine, &X::MaxT1ParSemaine>(SqlEntier("MAXT1PARSEMAINE")),
      Copie<&N::MaxT1ParCycle, &X::MaxT1ParCycle>(SqlEntier("MAXT1PARCYCLE")),
      Conversion<&N::DomaineApplication, &X::DomaineApplication, &DomaineApplicationLuNTS,
                 &DomaineApplicationEcritNTS>(SqlDomaine("DOMAINEAPPLICATION")));
  return colonnes;
}
// Explicit instantiation: the template's members for this table are generated here. It stays below
// Colonnes(), whose deduced type must be known to template code that uses it.
template class TNetXiKSColonnes<TNetStatutProfesseur, TypeStatutProfesseur, TypeNetStatutProfesseur>;

// The names are plain strings that the compiler does not check against the record, so renaming a
// member means changing them here too. The list holds Nom and the seven durations; Ident, Defaut
// and DomaineApplication are left out.
QStringList TNetStatutProfesseurAvant11_0_0::ChampsDifferents() {
  return {QStringLiteral("Nom"),        QStringLiteral("Quotite"),         QStringLiteral("T1"),
          QStringLiteral("T2Forfait"),  QStringLiteral("T3"),              QStringLiteral("QuotiteHebdomadaire"),
          QStringLiteral("MaxT1ParSemaine"), QStringLiteral("MaxT1ParCycle")};
}

// Same list without Nom: these are exactly the seven fields that Completer assigns, and the two
// must be kept in step. Nom is handled apart, in ApresLectureArticle, because its conversion can
// fail.
QStringList TNetStatutProfesseurAvant11_0_0::ChampsCompletes() {
  return {QStringLiteral("Quotite"),   QStringLiteral("T1"),
          QStringLiteral("T2Forfait"), QStringLiteral("T3"),
          QStringLiteral("QuotiteHebdomadaire"), QStringLiteral("MaxT1ParSemaine"), QStringLiteral("MaxT1ParCycle")};
}

// Old rows hold durations in hundredths of an hour, current ones in minutes: 150 becomes 90, and
// 143500 becomes 86100. Each value is read from AAncien and written to ACourant, so none is
// converted twice. No error is reported from here.
void TNetStatutProfesseurAvant11_0_0::Completer(const TypeNetStatutProfesseurAvant11_0_0& AAncien,
                                                TypeNetStatutProfesseur& ACourant, Ptr<IResultat>&) {
  const auto minutes = &TCustomTime::CentihourToMinute;
  ACourant.Quotite = minutes(AAncien.Quotite);
  ACourant.T1 = minutes(AAncien.T1);
  ACourant.T2Forfait = minutes(AAncien.T2Forfait);
  ACourant.T3 = minutes(AAncien.T3);
  ACourant.QuotiteHebdomadaire = minutes(AAncien.QuotiteHebdomadaire);
  ACourant.MaxT1ParSemaine = minutes(AAncien.MaxT1ParSemaine);
  ACourant.MaxT1ParCycle = minutes(AAncien.MaxT1ParCycle);
}

// Sets the name straight in the memory record, from the old row's own string type. If the
// conversion throws, the assignment does not take place, ARecord.Nom keeps what it held before,
// and the message is added to AErreur.
void TNetStatutProfesseurAvant11_0_0::ApresLectureArticle(const TypeNetStatutProfesseurAvant11_0_0& AAncien,
                                                   const TypeNetStatutProfesseur&, TypeStatutProfesseur& ARecord,
                                                   Ptr<IResultat>& AErreur) {
  try {
    ARecord.Nom = ChaineCourteEnChaine(AAncien.Nom);
  } catch (const Exception& e) {
    // The row's conversion stops here; the row is still kept.
    ChainerErreurNTS(e.Message(), AErreur);
  }
}
template class TNetXiKSAncien<TNetStatutProfesseurAvant11_0_0, TNetStatutProfesseur,
                              TypeNetStatutProfesseurAvant11_0_0>;

// Can be run repeatedly: each built-in status is first looked up by name and created only if
// absent. With AFlag true nothing is created, but statuses already there are still registered as
// system ones. The lookup knows only the name, so a built-in status that has been renamed counts
// as missing.
void TGestionnaireArticlesInitiauxStatutProfesseur::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiStatutProfesseur* table = base ? base->XiStatutProfesseur() : nullptr;
  if (!table) return;
  // May be null. The loop still runs then, to register the statuses that exist; only creation and
  // the choice of a default need the service.
  const Ptr<IServiceStatutProfesseur> service = GetService<IServiceStatutProfesseur>(base->ListeProxies());
  uint32_t peg = 0;
  for (const TStatutIntegreNTS& statut : cStatutsIntegresNTS) {
    const QString nom = QString::fromUtf8(statut.Nom);
    uint32_t numero = table->NumeroParNom(nom);
    if (numero == 0 && !AFlag && service) {
      try {
        // numero is passed on to receive the new row's number, which the registration below relies
        // on.
        service->Creer(nom, statut.Quotite, statut.T1, statut.T3, numero);
      } catch (const Exception&) {
        // The next status is still created.
        numero = 0;
      }
    }
    // Reached for found and created statuses alike; one that could not be created still has 0 and
    // is skipped.
    if (numero != 0) table->AjouterStatutSysteme(numero);
    // Compares addresses to recognise the first entry, which works because the loop variable is a
    // reference into the array. With a copy the test would never be true and peg would stay 0.
    if (&statut == &cStatutsIntegresNTS[0]) peg = numero;
  }
  // Whatever the flag: a base without a default status gets "PEG" as one.
  if (table->NumeroStatutParDefaut() != 0 || !service) return;
  // An existing default is left alone, whichever status it is. peg is 0 here if "PEG" was neither
  // found nor created, for example with AFlag true on an empty table.
  try {
    service->ModifierDefaut(peg, true);
  } catch (const Exception&) {
    // No "PEG" to mark: the base stays without a default status.
  }
}

// --- quotas ------------------------------------------------------------------------------------

namespace net_table_statut {
// The 52 weekly quotas, stored weeks 1 to 52.
void LireQuotitesNTS(const TContexteStockage&, const TypeNetQuotitesProfesseur& AEnr, TypeQuotitesProfesseur& ARecord,
                     Ptr<IResultat>&) {
  // Weeks count from 1 in memory and from 0 in the stored array: week 1 is Quotites[0] and week 52
  // is Quotites[51].
  for (int32_t semaine = 1; semaine <= 52; ++semaine) ARecord.Quotites.SetValeur(semaine, AEnr.Quotites[semaine - 1]);
}
void EcrireQuotitesNTS(const TContexteStockage&, const TypeQuotitesProfesseur& ARecord, TypeNetQuotitesProfesseur& AEnr,
                       Ptr<IResultat>&) {
  // Exact inverse of LireQuotitesNTS; a change to the offset or the bounds must be made in both.
  for (int32_t semaine = 1; semaine <= 52; ++semaine) AEnr.Quotites[semaine - 1] = ARecord.Quotites.GetValeur(semaine);
}
// One integer column per week, QUOTITES1 to QUOTITES52, with no leading zero. RemplirQuotitesNTS
// finds the columns again by these names, so both must build them the same way.
void DeclarerQuotitesNTS(TStructureTable& AStructure) {
  for (int32_t semaine = 1; semaine <= 52; ++semaine)
    AStructure.AjouterChamp(std::make_unique<TStructureChampInteger>(QStringLiteral("QUOTITES%1").arg(semaine)));
}
// Expects the 52 columns to have been declared already: each is fetched by name and its result is
// used without a test.
void RemplirQuotitesNTS(TDictionnaireStructureChamp& AChamps, const TypeNetQuotitesProfesseur& AEnr) {
  for (int32_t semaine = 1; semaine <= 52; ++semaine)
    AChamps.GetItem(QStringLiteral("QUOTITES%1").arg(semaine))->SetValeur(AEnr.Quotites[semaine - 1]);
}
}  // namespace net_table_statut

const auto& TNetQuotitesProfesseur::Colonnes() {
  using N = TypeNetQuotitesProfesseur;
  using X = TypeQuotitesProfesseur;
  using enum TypeRegleReference;
  // The weekly array does not fit the one-field, one-column entries, so it is described in two
  // parts: Ligne converts the whole array between the records, and ColonnesParticulieres declares
  // and fills the 52 SQL columns. The teacher reference is mandatory and its column is declared
  // non-null.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_QUOTITESPROFESSEUR").Index("IX_KAL_QUOTITESPROFESSEUR", "IDENTPROFESSEUR"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentProfesseur, &X::NumeroProfesseur, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTPROFESSEUR", NonNul),
          Cle("FK_QUOTITESPROFESSEURRESS", "TXiRessource")),
      Ligne<&LireQuotitesNTS, &EcrireQuotitesNTS, &N::Quotites>(),
      ColonnesParticulieres<&DeclarerQuotitesNTS, &RemplirQuotitesNTS>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetQuotitesProfesseur, TypeQuotitesProfesseur, TypeNetQuotitesProfesseur>;

// The old and current rows share the same type and differ only in unit, so the type cannot tell
// them apart; only the use of this class does. All 52 memory values are overwritten from AAncien,
// converted from hundredths of an hour to minutes: 7500 becomes 4500. Starting from the old row
// rather than from ARecord avoids converting a value twice.
void TNetQuotitesProfesseurAvant11_0_0::ApresLectureArticle(const TypeNetQuotitesProfesseur& AAncien,
                                                     const TypeNetQuotitesProfesseur&, TypeQuotitesProfesseur& ARecord,
                                                     Ptr<IResultat>&) {
  for (int32_t semaine = 1; semaine <= 52; ++semaine)
    ARecord.Quotites.SetValeur(semaine, TCustomTime::CentihourToMinute(AAncien.Quotites[semaine - 1]));
}
template class TNetXiKSAncien<TNetQuotitesProfesseurAvant11_0_0, TNetQuotitesProfesseur, TypeNetQuotitesProfesseur>;

// --- authorisation profiles ----------------------------------------------------------------------

namespace net_table_statut {
// The rights are not exported.
QString AutorisationsSQLNTS(const TypeModeAutorisationProfesseur&) { return QString(); }
}  // namespace net_table_statut

const auto& TNetAutorisationProfesseur::Colonnes() {
  using N = TypeNetAutorisationProfesseur;
  using X = TypeAutorisationProfesseur;
  // Autorisations appears twice on purpose. The Copie entry, which has no SQL description, carries
  // the rights between the two records, while the Calculee entry supplies the text of the
  // AUTORISATIONS column. OrigineCreation is also copied as a value, but its column takes the text
  // given by the conversion function.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_AUTORISATIONPROFESSEUR"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::OrigineCreation, &X::OrigineCreation>(
          SqlTexte("ORIGINECREATION", 255, &OrigineCreationAutorisationProfesseurEnChaine)),
      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 50, NonNul)), Copie<&N::Autorisations, &X::Autorisations>(),
      Calculee<&N::Autorisations, &AutorisationsSQLNTS>(SqlTexte("AUTORISATIONS", 255)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetAutorisationProfesseur, TypeAutorisationProfesseur, TypeNetAutorisationProfesseur>;

// The rights are the one field treated here: they are converted from the old row and replace
// whatever ARecord held.
void TNetAutorisationProfesseurAvant12_0_1::ApresLectureArticle(const TypeNetAutorisationProfesseurAvant12_0_1& AAncien,
                                                         const TypeNetAutorisationProfesseur&,
                                                         TypeAutorisationProfesseur& ARecord, Ptr<IResultat>&) {
  ARecord.Autorisations = ConvertirAutorisationsAvant12_0_1(AAncien.Autorisations);
}
template class TNetXiKSAncien<TNetAutorisationProfesseurAvant12_0_1, TNetAutorisationProfesseur,
                              TypeNetAutorisationProfesseurAvant12_0_1>;

// Makes sure there is a predefined profile, first by adopting a profile that already bears its
// label, and otherwise by creating one.
void TGestionnaireArticlesInitiauxAutorisationProfesseur::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiAutorisationProfesseur* table = base ? base->XiAutorisationProfesseur() : nullptr;
  // An existing predefined profile ends the work, so later runs change nothing. Unlike the status
  // manager, this one does nothing at all when AFlag is true.
  if (!table || table->NumeroProfilPredefini() != 0 || AFlag) return;
  const Ptr<IServiceAutorisationProfesseur> service = GetService<IServiceAutorisationProfesseur>(base->ListeProxies());
  if (!service) return;
  // The same resource text serves for the search and for the creation, so a profile created here
  // would be matched by its label as long as neither text changes.
  const QString libelle = NetTableKS_StatutProfesseur_RS_Profil1();
  // One try covers both paths: if updating a matching profile throws, control leaves the block and
  // no second profile of the same name is created.
  try {
    for (uint32_t numero : table->Numeros()) {
      // A local record: setting OrigineCreation on it does not change the table until it is handed
      // to the service.
      TypeAutorisationProfesseur profil = table->Lire(numero);
      if (profil.Libelle != libelle) continue;
      // A user's profile of that name becomes the predefined one.
      profil.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1;
      // The whole record is sent back with only its origin changed, so the user's label and rights
      // are those just read. The return stops at the first match; another profile with the same
      // label keeps its own origin.
      service->ModifierSurModele(numero, profil);
      return;
    }
    TypeAutorisationProfesseur modele;
    // Must come before the two assignments, so that the initial values cannot replace the origin
    // and label set here.
    table->InitialiserNouvelArticle(modele);
    modele.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1;
    modele.Libelle = libelle;
    uint32_t numero = 0;
    service->CreerSurModele(modele, numero);
  } catch (const Exception&) {
    // The base stays without a predefined profile; the next reading tries again.
  }
}

// --- hourly costs ----------------------------------------------------------------------------------

const auto& TNetCoutHoraire::Colonnes() {
  using N = TypeNetCoutHoraire;
  using X = TypeCoutHoraire;
  // The primary key's name is given explicitly, whereas the status, quota and profile tables leave
  // it to Ident's default.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_CoutHoraire").Index("IX_KAL_COUTHORAIRE", "VALEUR"), Ident<&N::Ident, &X::Ident>("PK_KAL_COUTHORAIRE"),
      Copie<&N::Valeur, &X::Valeur>(SqlReel("VALEUR")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetCoutHoraire, TypeCoutHoraire, TypeNetCoutHoraire>;

// --- cost of a teacher for a promotion ----------------------------------------------------------------

const auto& TNetRelationCoutProfesseur::Colonnes() {
  using N = TypeNetRelationCoutProfesseur;
  using X = TypeRelationCoutProfesseur;
  using enum TypeRegleReference;
  // Teacher and promotion both refer to the resource table, and the cost to the hourly cost table.
  // IDENTPROMOTION is the only one of the three columns not declared NonNul, so the SQL schema
  // lets a row leave the promotion out.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_Rel_CoutProfesseur"), Ident<&N::Ident, &X::Ident>("PK_KAL_REL_COUTPROFESSEUR"),
      Reference<&N::IdentProfesseur, &X::NumeroProfesseur, &TBaseXiKS::XiRessource>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPROFESSEUR", NonNul),
          Cle("FK_REL_CoutProfProfesseur", "TXiRessource")),
      Reference<&N::IdentPromotion, &X::NumeroPromotion, &TBaseXiKS::XiRessource>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPROMOTION"), Cle("FK_REL_COUTProfPromotion", "TXiRessource")),
      Reference<&N::IdentCout, &X::NumeroCout, &TBaseXiKS::XiCoutHoraire>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTCOUT", NonNul),
          Cle("FK_REL_COUTProfCOUTHORAIRE", "TXiCoutHoraire")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationCoutProfesseur, TypeRelationCoutProfesseur, TypeNetRelationCoutProfesseur>;

// --- diplomas of a teacher -------------------------------------------------------------------------------

const auto& TNetRelationProfesseurDiplome::Colonnes() {
  using N = TypeNetRelationProfesseurDiplome;
  using X = TypeRelationProfesseurDiplome;
  using enum TypeRegleReference;
  // Both references lead to the resource table, so only the column and key names tell teacher from
  // diploma; swapping the two members would still compile. The index starts with the teacher,
  // which suits searches for one teacher's diplomas.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_PROFESSEURDIPLOME")
          .Index("IX_KAL_REL_PROFESSEURDIPL", "IDENTNUMEROPROFESSEUR, IDENTNUMERODIPLOME"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_REL_PROFESSEURDIPL"),
      Reference<&N::IdentNumeroProfesseur, &X::NumeroProfesseur, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTNUMEROPROFESSEUR", NonNul),
          Cle("FK_REL_PROFESSEURDIPLPROF", "TXiRessource")),
      Reference<&N::IdentNumeroDiplome, &X::NumeroDiplome, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTNUMERODIPLOME", NonNul),
          Cle("FK_REL_PROFESSEURDIPLEDIPL", "TXiRessource")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationProfesseurDiplome, TypeRelationProfesseurDiplome,
                                TypeNetRelationProfesseurDiplome>;

// --- room managers ---------------------------------------------------------------------------------------

const auto& TNetRelationLogisticienSalle::Colonnes() {
  using N = TypeNetRelationLogisticienSalle;
  using X = TypeRelationLogisticienSalle;
  using enum TypeRegleReference;
  // The SQL names say APPARITEUR where the members say Logisticien. They are the names in the
  // database schema, so renaming the members must not carry over to these strings. The manager
  // refers to the personnel table, the room to the resource table.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_APPARITEURSALLE"), Ident<&N::Ident, &X::Ident>("PK_KAL_APPARITEURSALLE"),
      Reference<&N::IdentLogisticien, &X::NumeroLogisticien, &TBaseXiKS::XiPersonnel>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTAPPARITEUR"), Cle("FK_REL_APPARITEURSALLEAPP", "TXiPersonnel")),
      Reference<&N::IdentSalle, &X::NumeroSalle, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTSALLE"), Cle("FK_REL_APPARITEURSALLESALLE", "TXiRessource")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationLogisticienSalle, TypeRelationLogisticienSalle,
                                TypeNetRelationLogisticienSalle>;

// --- instanciators -----------------------------------------------------------------------------------------

TNetXi* TInstanciateurStatutProfesseur::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurStatutProfesseur, TNetStatutProfesseur>(ANetBase, ALigne);
  // If the base is of another type, or there is none, the cast gives null: the descriptor is still
  // returned, but no built-in status will be added through it. The Ptr made for the manager lasts
  // only for this statement, so this function keeps no hold on it.
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiStatutProfesseur::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxStatutProfesseur>(base).get());
  return descripteur;
}

// No manager is registered for quotas: this table has no built-in rows.
TNetXi* TInstanciateurQuotitesProfesseur::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurQuotitesProfesseur, TNetQuotitesProfesseur>(ANetBase, ALigne);
}

// Same two steps as for the statuses, with the manager that looks after the predefined profile; it
// too is registered only when the cast succeeds.
TNetXi* TInstanciateurAutorisationProfesseur::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur =
      InstancierTableKS<TInstanciateurAutorisationProfesseur, TNetAutorisationProfesseur>(ANetBase, ALigne);
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiAutorisationProfesseur::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxAutorisationProfesseur>(base).get());
  return descripteur;
}

// Costs, like the three relation tables below, have no built-in rows, so building the descriptor
// is enough.
TNetXi* TInstanciateurCoutHoraire::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurCoutHoraire, TNetCoutHoraire>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationCoutProfesseur::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationCoutProfesseur, TNetRelationCoutProfesseur>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationProfesseurDiplome::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationProfesseurDiplome, TNetRelationProfesseurDiplome>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationLogisticienSalle::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationLogisticienSalle, TNetRelationLogisticienSalle>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxStatutProfesseur)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxAutorisationProfesseur)

}  // namespace ks
