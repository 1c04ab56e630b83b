/*
 * Maps report-card and transcript templates between their stored rows and their in-memory records,
 * and makes sure each table has a default template. Each kind has one column table, built once
 * from shared groups of rows, that describes the stored fields and their SQL columns together.
 * Older report cards pass through the current columns where the fields agree, and
 * ApresLectureArticle then fills in what their layout lacks or codes differently. The
 * instanciators create the descriptors and declare to the base the managers that later request the
 * "Standard" template through the services.
 */
#include "model/stockage/NetTableKS_MaquetteBulletin.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_MaquetteBulletin.h"
#include "model/interfaces/ServiceKS_MaquetteReleve.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_Entete.h"

// Gives access to the heading text that TerminerBulletinAncienNTMB puts into report cards older
// than 11.0.2.
KS_CHAINE_RESSOURCE_EXTERNE(Chaines_KS, Appreciations)

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetMaquetteBulletin, Ident, Libelle, EstParDefaut, Titre, OptionEnteteEtablissement, NomEntete,
               IdentEntete, OptionsAffichageEleve, OptionsAffichageDestinataire, OptionsAffichageMentionParticuliere,
               LibelleMention, LibelleAppreciation, OptionsAffichageServiceEtMoyenne, LibelleCorrection,
               LibelleMoyenneCorrigee, OptionsAffichageQuelsServices, OptionsAffichageQuelsSousServices,
               OptionsAffichageVieScolaire, OptionsAffichageAppreciation, AvecSignataire, NomSignataire, IdentSignature)
KS_TYPE_RECORD_DEFINIE(TypeNetMaquetteBulletinAvant12_0_0, Ident, Libelle, EstParDefaut, Titre, OptionEnteteEtablissement,
               NomEntete, IdentEntete, OptionsAffichageEleve, OptionsAffichageDestinataire,
               OptionsAffichageMentionParticuliere, LibelleMention, LibelleAppreciation,
               OptionsAffichageServiceEtMoyenne, OptionsAffichageQuelsServices, OptionsAffichageQuelsSousServices,
               OptionsAffichageVieScolaire, AvecSignataire, NomSignataire, IdentSignature)
KS_TYPE_RECORD_DEFINIE(TypeNetMaquetteBulletinAvant11_0_2, Ident, Libelle, EstParDefaut, Titre, OptionEnteteEtablissement,
               NomEntete, IdentEntete, OptionsAffichageEleve, OptionsAffichageDestinataire,
               OptionsAffichageMentionParticuliere, LibelleMention, OptionsAffichageServiceEtMoyenne,
               OptionsAffichageQuelsServices, OptionsAffichageQuelsSousServices, OptionsAffichageVieScolaire,
               AvecSignataire, NomSignataire, IdentSignature)
KS_TYPE_RECORD_DEFINIE(TypeNetMaquetteReleve, Ident, Libelle, EstParDefaut, Titre, OptionEnteteEtablissement, NomEntete,
               IdentEntete, OptionsAffichageEleve, OptionsAffichageDestinataire, OptionsAffichageMentionParticuliere,
               LibelleMention, OptionsAffichageDevoirs, OptionsAffichageQuelsServices,
               OptionsAffichageQuelsSousServices, OptionsAffichageVieScolaire, AvecSignataire, NomSignataire,
               IdentSignature)

KS_CHAINE_RESSOURCE(NetTableKS_MaquetteBulletin, Standard, "Standard")

namespace net_table_maquette_bulletin {

// The letterhead choice of the stored Cardinal: its low byte; written as the ordinal.
TypeOptionEnteteEtablissementPourReleveEtBulletin OptionEnteteNTMB(uint32_t AValeur) {
  // The upper three bytes are ignored, so a stored 0x00000102 is read as choice 2. Values are not
  // checked against the enumeration here.
  return TypeOptionEnteteEtablissementPourReleveEtBulletin(uint8_t(AValeur & 0xFF));
}
// The upper bytes dropped on reading do not come back: a value read from 0x00000102 is written as
// 2.
uint32_t OptionEnteteStockeeNTMB(TypeOptionEnteteEtablissementPourReleveEtBulletin AOption) {
  return uint32_t(AOption);
}
// Applies the same mask as the reading above, so the SQL column shows the choice the program uses,
// not the raw stored number.
int32_t OptionEnteteSQLNTMB(uint32_t AValeur) { return int32_t(AValeur & 0xFF); }

// The rows both tables begin with, IDENT to LIBELLEMENTION (ACleEntete:
// the letterhead's foreign key), and those they end with: which services,
// school life, the signatory (ACleSignature: its foreign key).
template <class N, class X>
auto DebutNTMB(const char* ACleEntete) {
  using enum TypeRegleReference;
  // The order of this tuple is the order of the columns and follows the field order in the record
  // descriptions above. The fields are named through N and X, so both template kinds must keep
  // these member names. A letterhead or signature reference is optional in both directions, which
  // lets a template exist without one.
  return std::make_tuple(
      Ident<&N::Ident, &X::Ident>(), Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 255, NonNul)),
      Copie<&N::EstParDefaut, &X::EstParDefaut>(SqlBooleen("ESTPARDEFAUT")),
      Copie<&N::Titre, &X::Titre>(SqlTexte("TITRE", 255)),
      Conversion<&N::OptionEnteteEtablissement, &X::OptionEnteteEtablissement, &OptionEnteteNTMB,
                 &OptionEnteteStockeeNTMB>(SqlEntier("OPTIONENTETEETAB", &OptionEnteteSQLNTMB)),
      Copie<&N::NomEntete, &X::NomEntete>(SqlTexte("NOMENTETE", 255)),
      Reference<&N::IdentEntete, &X::NumeroEntete, &TBaseXiKS::XiEntete>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTENTETE"), Cle(ACleEntete, "TXiEntete")),
      Copie<&N::OptionsAffichageEleve, &X::OptionsAffichageEleve>(
          SqlCardinal("OptionsEleve", &TMethodesEnsembleAffichageElevePourReleveEtBulletin::EnsembleVersCardinal)),
      Copie<&N::OptionsAffichageDestinataire, &X::OptionsAffichageDestinataire>(SqlCardinal(
          "OptionsDestinataire", &TMethodesEnsembleAffichageDestinatairePourReleveEtBulletin::EnsembleVersCardinal)),
      Copie<&N::OptionsAffichageMentionParticuliere, &X::OptionsAffichageMentionParticuliere>(
          SqlCardinal("OptionsMentionParticuliere",
                      &TMethodesEnsembleMentionParticulirePourReleveEtBulletin::EnsembleVersCardinal)),
      Copie<&N::LibelleMention, &X::LibelleMention>(SqlTexte("LIBELLEMENTION", 255)));
}

// The three groups of display options that both kinds store next to each other. They are separate
// from the signatory rows because the report card places its appraisal options between the two.
template <class N, class X>
auto QuelsServicesNTMB() {
  using Q = TMethodesEnsembleQuelsServicesPourReleveEtBulletin;
  // Services and sub-services use the same set type, so one conversion to a number serves both
  // columns.
  return std::make_tuple(
      Copie<&N::OptionsAffichageQuelsServices, &X::OptionsAffichageQuelsServices>(
          SqlCardinal("OptionsQuelsServices", &Q::EnsembleVersCardinal)),
      Copie<&N::OptionsAffichageQuelsSousServices, &X::OptionsAffichageQuelsSousServices>(
          SqlCardinal("OptionsQuelsSousServices", &Q::EnsembleVersCardinal)),
      Copie<&N::OptionsAffichageVieScolaire, &X::OptionsAffichageVieScolaire>(
          SqlCardinal("OptionsVieScolaire", &TMethodesEnsembleVieScolairePourReleveEtBulletin::EnsembleVersCardinal)));
}

// The closing rows of both kinds. Only the foreign key's name differs, as each table needs its
// own; it is passed in for that reason.
template <class N, class X>
auto SignataireNTMB(const char* ACleSignature) {
  using enum TypeRegleReference;
  return std::make_tuple(
      Copie<&N::AvecSignataire, &X::AvecSignataire>(SqlBooleen("AVECSIGNATAIRE")),
      Copie<&N::NomSignataire, &X::NomSignataire>(SqlTexte("NOMSIGNATAIRE", 255)),
      Reference<&N::IdentSignature, &X::NumeroSignature, &TBaseXiKS::XiSignature>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTSIGNATURE"), Cle(ACleSignature, "TXiSignature")));
}

// The column table of the rows ALignes (tuples, in order).
template <class X, class N, class... T>
auto ColonnesMaquetteNTMB(TTableSQL<> ASql, T... ALignes) {
  // tuple_cat joins the groups into one flat list and apply spreads it into the arguments of
  // ColonnesStockees, so the order of the groups in the call is the order of the columns. The
  // parameters are X then N here, the reverse of the helpers above.
  return std::apply([&](auto... ALigne) { return ColonnesStockees<X, N>(std::move(ASql), ALigne...); },
                    std::tuple_cat(ALignes...));
}

// An older report card's services and averages in the current set (see the
// header); AAvant11_0_2: the file had no appraisals heading.
TypeEnsembleOptionServiceEtMoyennePourBulletin ConvertirOptionsAvant12NTMB(
    const TypeEnsembleOptionServiceEtMoyennePourBulletinAvant12_0_0& AAncien, bool AAvant11_0_2) {
  using A = TypeOptionsServiceEtMoyennePourBulletinAvant12_0_0;
  using N = TypeOptionsServiceEtMoyennePourBulletin;
  // Starts from an empty set, so an option that none of the steps below adds stays off.
  TypeEnsembleOptionServiceEtMoyennePourBulletin options{};
  // Copies options by ordinal, which holds only while both enumerations agree from 0 up to the
  // appraisals option. Inserting a value in that range of the current one would silently move
  // every later option of older files.
  for (int i = 0; i <= int(A::TOSMB_AfficherAppreciations); ++i)
    if (AAncien.Contient(A(i))) options.Inclure(N(i));
  // Such a file could not hide the appraisals by this option's current meaning, so the option is
  // switched on to go with the heading that TerminerBulletinAncienNTMB supplies.
  if (AAvant11_0_2) options.Inclure(N::TOSMB_AfficherAppreciations);
  // One old option covers what are now three. A file with coefficients shown gets them for
  // services, sub-services and the third group alike; a file without them gets none of the three
  // from this step.
  if (AAncien.Contient(A::TOSMB_AfficherCoefficients)) {
    options.Inclure(N::TOSMB_AfficherCoefficientsServices);
    options.Inclure(N::TOSMB_AfficherCoefficientsSousServices);
    options.Inclure(N::TOSMB_AfficherCoefficientsGenre);
  }
  return options;
}

// An older report card's fields the current rows do not read (see the
// header); AAvant11_0_2: the file had no appraisals heading.
template <class A>
void TerminerBulletinAncienNTMB(const A& AAncien, bool AAvant11_0_2, TypeMaquetteBulletin& ARecord) {
  // Layouts from 11.0.2 on store this heading themselves, and it must then be left as read, even
  // when empty.
  if (AAvant11_0_2) ARecord.LibelleAppreciation = Chaines_KS_RS_Appreciations();
  // The set is replaced as a whole, not merged, since the old numbering does not match the current
  // one beyond the shared options.
  ARecord.OptionsAffichageServiceEtMoyenne =
      ConvertirOptionsAvant12NTMB(AAncien.OptionsAffichageServiceEtMoyenne, AAvant11_0_2);
  // Neither older record has this field, so both receive the same fixed choice: the general
  // observation and the decision.
  ARecord.OptionsAffichageAppreciation = {TypeOptionsAppreciationPourBulletin::TOAB_AfficherObservationGenerale,
                                          TypeOptionsAppreciationPourBulletin::TOAB_AfficherDecision};
  // These two labels are also missing from both older records; they are emptied so that the result
  // does not depend on what the record held before.
  ARecord.LibelleCorrection.clear();
  ARecord.LibelleMoyenneCorrigee.clear();
}

// A table without a default template gets "Standard", created then made
// the default through the service S (unless the creation made it the
// default already); any failure is ignored.
template <class S, class X>
void CreerMaquetteParDefautNTMB(TBaseXiKS* ABase, X* ATable) {
  // The number 0 stands for no default template. ATable must not be null, which both callers check
  // beforehand.
  const uint32_t ANumeroParDefaut = ATable->NumeroMaquetteParDefaut();
  if (!ABase || ANumeroParDefaut != 0) return;
  // Without a registered service nothing can be created, and the table simply stays without a
  // default.
  const Ptr<S> service = GetService<S>(ABase->ListeProxies());
  if (!service) return;
  // Creation and marking share one block: if creation throws, marking is not attempted. Only
  // Exception and its descendants are absorbed.
  try {
    // Creer reports the new row through this variable. It starts at 0 so that a creation that sets
    // nothing is recognised on the next line.
    uint32_t numero = 0;
    service->Creer(NetTableKS_MaquetteBulletin_RS_Standard(), numero);
    // Stops in two cases: no row was created, or the creation already made the new row the
    // default, where a second request would be superfluous.
    if (numero == 0 || ATable->NumeroMaquetteParDefaut() == numero) return;
    service->ModifierEstParDefaut(numero);
  } catch (const Exception&) {
    // Ignored: the next run of the managers tries again.
  }
}

}  // namespace net_table_maquette_bulletin

using namespace net_table_maquette_bulletin;

// --- report-card templates ---------------------------------------------------------------

const auto& TNetMaquetteBulletin::Colonnes() {
  using N = TypeNetMaquetteBulletin;
  using X = TypeMaquetteBulletin;
  // Built on the first call and shared by all later ones. The arguments follow the stored order:
  // the common beginning, the report card's own heading, options and correction labels, the
  // services, the appraisal options, then the signatory. Moving one group changes which bytes each
  // field is read from.
  static const auto colonnes = ColonnesMaquetteNTMB<X, N>(
      TableSQL("KAL_MAQUETTEBULLETIN").Index("IX_KAL_MAQUETTEBULLETIN", "LIBELLE"), DebutNTMB<N, X>("FK_MBULLETINENTETE"),
      std::make_tuple(
          Copie<&N::LibelleAppreciation, &X::LibelleAppreciation>(SqlTexte("LIBELLEAPPRECIATION", 255)),
          Copie<&N::OptionsAffichageServiceEtMoyenne, &X::OptionsAffichageServiceEtMoyenne>(SqlCardinal(
              "OptionsServiceEtMoyenne", &TMethodesEnsembleServiceEtMoyennePourBulletin::EnsembleVersCardinal)),
          Copie<&N::LibelleCorrection, &X::LibelleCorrection>(SqlTexte("LIBELLECorrection", 255)),
          Copie<&N::LibelleMoyenneCorrigee, &X::LibelleMoyenneCorrigee>(SqlTexte("LIBELLEMoyenneCorrigee", 255))),
      QuelsServicesNTMB<N, X>(),
      std::make_tuple(Copie<&N::OptionsAffichageAppreciation, &X::OptionsAffichageAppreciation>(SqlCardinal(
          "OptionsAppreciation", &TMethodesEnsembleAppreciationPourBulletin::EnsembleVersCardinal))),
      SignataireNTMB<N, X>("FK_MBULLETINSIGNATURE"));
  // The return type is deduced from this statement, so the body has to stand before the
  // instantiation below, which uses Colonnes().
  return colonnes;
}
// Generates the generic reading and writing code here, where the type of the column table is
// known; the helpers that form it are local to this source.
template class TNetXiKSColonnes<TNetMaquetteBulletin, TypeMaquetteBulletin, TypeNetMaquetteBulletin>;

// Runs for each row once the shared fields are in ARecord. False is passed because this layout
// already stores the appraisals heading; the corrections and appraisal options still have to be
// filled in.
void TNetMaquetteBulletinAvant12_0_0::ApresLectureArticle(const TypeNetMaquetteBulletinAvant12_0_0& AAncien,
                                                          const TypeNetMaquetteBulletin&, TypeMaquetteBulletin& ARecord,
                                                          Ptr<IResultat>&) {
  TerminerBulletinAncienNTMB(AAncien, false, ARecord);
}
template class TNetXiKSAncien<TNetMaquetteBulletinAvant12_0_0, TNetMaquetteBulletin,
                              TypeNetMaquetteBulletinAvant12_0_0>;

// This layout has no appraisals heading either, so true asks for the default heading and switches
// its display option on. The rest is as for the layout before 12.0.0.
void TNetMaquetteBulletinAvant11_0_2::ApresLectureArticle(const TypeNetMaquetteBulletinAvant11_0_2& AAncien,
                                                          const TypeNetMaquetteBulletin&, TypeMaquetteBulletin& ARecord,
                                                          Ptr<IResultat>&) {
  TerminerBulletinAncienNTMB(AAncien, true, ARecord);
}
template class TNetXiKSAncien<TNetMaquetteBulletinAvant11_0_2, TNetMaquetteBulletin,
                              TypeNetMaquetteBulletinAvant11_0_2>;

// --- transcript templates ----------------------------------------------------------------

const auto& TNetMaquetteReleve::Colonnes() {
  using N = TypeNetMaquetteReleve;
  using X = TypeMaquetteReleve;
  // Between the common beginning and the services a transcript has only its homework options. It
  // has no appraisal options, so the signatory follows the services directly.
  static const auto colonnes = ColonnesMaquetteNTMB<X, N>(
      TableSQL("KAL_MAQUETTERELEVE").Index("IX_KAL_MAQUETTERELEVE", "LIBELLE"), DebutNTMB<N, X>("FK_MRELEVEENTETE"),
      std::make_tuple(Copie<&N::OptionsAffichageDevoirs, &X::OptionsAffichageDevoirs>(
          SqlCardinal("OptionsAffichageDevoirs", &TMethodesEnsembleDevoirsPourReleve::EnsembleVersCardinal))),
      QuelsServicesNTMB<N, X>(), SignataireNTMB<N, X>("FK_MRELEVESIGNATURE"));
  return colonnes;
}
template class TNetXiKSColonnes<TNetMaquetteReleve, TypeMaquetteReleve, TypeNetMaquetteReleve>;

// --- default templates -------------------------------------------------------------------

void TGestionnaireArticlesInitiauxMaquetteBulletin::CreerArticlesInitiaux(bool) {
  // The flag passed in is not used: the check for an existing default decides alone, so running
  // this again on a table that has one changes nothing.
  TBaseXiKS* base = BaseXiKS();
  // Guards both pointers, which the shared function relies on for the table.
  if (!base || !base->XiMaquetteBulletin()) return;
  CreerMaquetteParDefautNTMB<IServiceMaquetteBulletin>(base, base->XiMaquetteBulletin());
}

void TGestionnaireArticlesInitiauxMaquetteReleve::CreerArticlesInitiaux(bool) {
  TBaseXiKS* base = BaseXiKS();
  if (!base || !base->XiMaquetteReleve()) return;
  // Same path as for report cards, but with the transcript service and table, so each kind gets a
  // "Standard" template of its own.
  CreerMaquetteParDefautNTMB<IServiceMaquetteReleve>(base, base->XiMaquetteReleve());
}

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateurMaquetteBulletin::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // The descriptor is created whatever the base's type; the manager is an addition that only a
  // TBaseXiKS can take.
  TNetXi* descripteur = InstancierTableKS<TInstanciateurMaquetteBulletin, TNetMaquetteBulletin>(ANetBase, ALigne);
  // Only declares the manager, under the class of the table it fills. No template is created at
  // this point, when the table's rows need not have been read yet.
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiMaquetteBulletin::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxMaquetteBulletin>(base).get());
  return descripteur;
}

TNetXi* TInstanciateurMaquetteReleve::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // Works like the report-card instanciator. Table class and manager must stay paired: a manager
  // declared under the other table's class would be tied to the wrong list.
  TNetXi* descripteur = InstancierTableKS<TInstanciateurMaquetteReleve, TNetMaquetteReleve>(ANetBase, ALigne);
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiMaquetteReleve::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxMaquetteReleve>(base).get());
  return descripteur;
}

KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxMaquetteBulletin)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxMaquetteReleve)

}  // namespace ks
