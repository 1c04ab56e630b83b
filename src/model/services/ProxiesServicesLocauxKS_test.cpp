// The proxy lists of a planning base: the creation table, the order in which
// the registered makers run (rows without one skipped), what the server's
// list adds, and the base instanciator building and publishing the list.
#include "model/services/ProxiesServicesLocauxKS.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/testing/InterlocuteurTest.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/services/GestionProxies.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/services/DroitsServiceKS.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/NetBaseKSEssai.h"

namespace ks {
namespace proxies_services_locaux_ks_test {

// Checks the creation table as plain data, without building a list: row count, unique classes,
// interface names, client kinds and a few rows by position. Adding, removing or moving a service
// means changing the figures here and the full order in the next test.
TEST(ProxiesServicesLocauxKS, LaTableDeCreation) {
  const auto lignes = ServicesLocauxKS();
  ASSERT_EQ(lignes.size(), 122u);
  // Counts interfaces, not rows: a row adds 2 when its second entry is set and 1 otherwise. With
  // 122 rows of which 5 have a second interface, the sum is 117 + 10 = 127.
  int32_t interfaces = 0;
  QSet<QString> classes;
  QStringList tousGenres, locaux, administration;
  for (const TypeServiceLocalKS& ligne : lignes) {
    const QString classe = QString::fromLatin1(ligne.Classe);
    SCOPED_TRACE(classe.toStdString());
    EXPECT_FALSE(classes.contains(classe));
    // Classes are kept in a set because a maker is registered by class name, so two rows of the
    // same class could not be told apart.
    classes.insert(classe);
    // Each service registers the interface named after it first.
    EXPECT_EQ(QString::fromLatin1(ligne.Interfaces[0]), QStringLiteral("I") + classe.mid(1));
    interfaces += ligne.Interfaces[1] ? 2 : 1;
    // Sorts each row by its exact client kinds. The last branch accepts nothing but
    // TypeDeClientPlanning, so a row with a new kind or a new mix of kinds fails here until it is
    // given a list of its own.
    if (ligne.TypesDeClient == TousTypesDeClient)
      tousGenres << classe;
    else if (ligne.TypesDeClient == TypeDeClientAucunClient)
      locaux << classe;
    else if (ligne.TypesDeClient == TypeDeClientAdministration)
      administration << classe;
    else
      EXPECT_EQ(ligne.TypesDeClient, TypeDeClientPlanning);
  }
  EXPECT_EQ(interfaces, 127);
  // The lists are filled while walking the table, so these comparisons check the relative order of
  // the rows as well as their membership.
  EXPECT_EQ(tousGenres, (QStringList{"TServiceRapportDImport", "TServiceSourceImportAuto",
                                     "TServiceFichierParametreUtilisateur"}));
  // The folders of the automatic tasks and the web publication's settings:
  // the administration's clients alone are handed them.
  EXPECT_EQ(administration,
            (QStringList{"TServiceArchivage", "TServiceSauvegarde", "TServiceExportICAL", "TServiceExportVelmara",
                         "TServiceExportSQL", "TServiceExportTexte", "TServiceImportSQL", "TServiceImportTexte",
                         "TServicePublicationSurInternet"}));
  // The logins' writer is reached by the server's own code only.
  EXPECT_EQ(locaux, QStringList{"TServiceAuthentifiant"});
  // Positions count from zero: 34 is the thirty-fifth row and 121 the last of the 122. A row
  // inserted earlier shifts every position after it.
  EXPECT_STREQ(lignes[34].Classe, "TServiceCours");
  EXPECT_STREQ(lignes[8].Interfaces[1], "IServiceLettreEnvoyeeServeur");
  EXPECT_EQ(lignes[0].Construction, TypeConstructionServiceKS::Archivage);
  EXPECT_EQ(lignes[1].Construction, TypeConstructionServiceKS::Sauvegarde);
  EXPECT_EQ(lignes[15].Construction, TypeConstructionServiceKS::ListeEtBase);
  EXPECT_EQ(lignes[11].Construction, TypeConstructionServiceKS::RapportDImport);
  EXPECT_EQ(lignes[16].Construction, TypeConstructionServiceKS::SourceImportAuto);
  EXPECT_EQ(lignes[121].Construction, TypeConstructionServiceKS::FichierParametreUtilisateur);
  EXPECT_EQ(lignes[17].Construction, TypeConstructionServiceKS::ServiceKS);
}

// The creation order as clients see it (the proxies are handed in it), every
// row: the services of the tables come from the planning's list of tables,
// the others from the creation table's own rows.
TEST(ProxiesServicesLocauxKS, LOrdreDeCreationEntier) {
  // Names without their "TService" prefix, in table order. The vectors are compared element by
  // element, so a swap of two neighbours fails just as a missing row does.
  const std::vector<QString> attendu{
      "Archivage", "Sauvegarde", "ParametresStatutProfesseur", "ParametresConfiguration", "ParametresTemps",
      "ParametresIndispoParDefaut", "ParametresPropriete", "ParametresNotation", "LettreEnvoyee", "LettreType",
      "MailType", "RapportDImport", "SMSEnvoye", "SMSType", "Entete", "Signature", "SourceImportAuto",
      "AbsenceEleve", "ActiviteEntreprise", "AdministreUtilisateur", "AnnulationCours", "Appel", "Appreciation",
      "Assurance", "Authentifiant", "AutorisationProfesseur", "AvantageEnNature", "Calendrier",
      "CalendrierNotation", "CalendrierNotationHistorique", "Civilite", "Classe", "CopieGroupeUtilisateur",
      "CopieUtilisateur", "Cours", "CoutHoraire", "Cursus", "Decision", "DemandeReservation", "DemiPension",
      "Devoir", "DocumentDeStage", "DocumentJoint", "Eleve", "EleveHistorique", "Entreprise", "Etablissement",
      "ExportICAL", "ExportVelmara", "ExportSQL", "ExportTexte", "Famille", "FonctionDansEntreprise",
      "FormatImpression", "GenreEtablissement", "GenreNotation", "Groupe", "ImportSQL", "ImportTexte",
      "IncompatibiliteMatieres", "JourFerie", "LibelleHeure", "LibelleSequence", "LienParente", "Lieu",
      "MaitreDeStage", "MaquetteBulletin", "MaquetteReleve", "Matiere", "MatiereCursus", "ModaliteAdmission",
      "ModeleCours", "ModificationTraduction", "Module", "ModuleNotation", "ModuleNotationHistorique",
      "MotifAbsence", "MotifAnnulation", "MotifCotisation", "MoyenneHistorique", "Mutuelle", "NoteDEleve", "Option",
      "Oral", "PanneauLumineux", "Partition", "Pays", "Periode", "PeriodeNotation", "PeriodeNotationHistorique",
      "Personnel", "Photo", "Ponderation", "Professeur", "Profession", "Programme", "ProgrammeContenu", "Province",
      "PublicationSurInternet", "RegroupementCours", "RelationEleveResponsable",
      "RelationHistoriquePeriodeNotationModuleNotation", "RelationHistoriquePeriodeNotationServiceNotation",
      "RelationHistoriqueRessourceEleve", "RelationHistoriqueRessourcePeriodeNotation",
      "RelationHistoriqueServiceNotationModuleNotation", "Responsable", "Ressource", "RessourceCursus",
      "RessourceHistorique", "Salle", "ServiceNotation", "ServiceNotationHistorique", "Site", "Situation",
      "SousFamille", "Stage", "StatutProfesseur", "TD", "TypologieCours", "URL", "FichierParametreUtilisateur"};
  std::vector<QString> classes, secondes, constructions;
  for (const TypeServiceLocalKS& ligne : ServicesLocauxKS()) {
    // The prefix is 8 characters long, so "TServiceCours" becomes "Cours".
    const QString nom = QString::fromLatin1(ligne.Classe).mid(8);  // past "TService"
    classes.push_back(nom);
    // Only the rows with a second interface are noted, as "name interface", which leaves five
    // entries to compare.
    if (ligne.Interfaces[1]) secondes.push_back(nom + u' ' + QString::fromLatin1(ligne.Interfaces[1]));
    // ServiceKS, the first enumerator, has the value 0 and is left out as the usual case. The
    // others are written as their number, so reordering the enumeration breaks the expected
    // strings even when the table is unchanged.
    if (ligne.Construction != TypeConstructionServiceKS::ServiceKS)
      constructions.push_back(nom + u' ' + QString::number(int(ligne.Construction)));
  }
  EXPECT_EQ(classes, attendu);
  EXPECT_EQ(secondes, (std::vector<QString>{"LettreEnvoyee IServiceLettreEnvoyeeServeur",
                                            "LettreType IServiceLettreTypeServeur",
                                            "DocumentDeStage IServiceDocumentDeStageServeur",
                                            "DocumentJoint IServiceDocumentJointServeur", "Photo IServicePhotoServeur"}));
  // Archivage 1, Sauvegarde 2, ListeEtBase 3, RapportDImport 4, SourceImportAuto 5, FichierParametreUtilisateur 6.
  EXPECT_EQ(constructions,
            (std::vector<QString>{"Archivage 1", "Sauvegarde 2", "LettreEnvoyee 3", "LettreType 3", "MailType 3",
                                  "RapportDImport 4", "SMSEnvoye 3", "SMSType 3", "Entete 3", "Signature 3",
                                  "SourceImportAuto 5", "FichierParametreUtilisateur 6"}));
}

// A proxy for the planning's clients, standing for a service.
class TProxyEssaiServicesLocauxKS : public TProxyServiceInvocable {
  // Stands in for the proxy a real service would register: it has an identifier the tests can
  // call, and its effect is whatever the running test puts in the static function below.
  KS_CLASSE(TProxyEssaiServicesLocauxKS, TProxyServiceInvocable)
 public:
  explicit TProxyEssaiServicesLocauxKS(uint32_t AGuid) : TProxyServiceInvocable(true) {
    // Only the first field of the identifier varies, so a test reaches the proxy of maker 31 with
    // TGUID{31, 0, 0, {}}.
    FGuidService = TGUID{AGuid, 0, 0, {}};
    FTypesDeClient = TypeDeClientPlanning;
  }
  // A call runs AppelEssaiServicesLocauxKS (when set).
  void Invoquer(int32_t, IInterface*, const TByteDynArray&, TByteDynArray& AReponse) override {
    // The reply is emptied before the hook runs, so bytes left in the caller's buffer by an
    // earlier call do not pass for an answer.
    AReponse.clear();
    if (AppelEssaiServicesLocauxKS) AppelEssaiServicesLocauxKS();
  }
  // One function for all the proxies, and it outlives the test that sets it. A test that captures
  // its own locals must set it back to nullptr before they go out of scope.
  static inline std::function<void()> AppelEssaiServicesLocauxKS;
};

// Test makers: each records its row and registers a proxy.
std::vector<QString> CreesServicesLocauxKS;
// The base given to the last maker that ran, kept so that a test can compare it with the base the
// list was built over.
TBaseXiKS* BaseVueServicesLocauxKS = nullptr;

// A maker is a plain function pointer and cannot capture anything, so its row number is a template
// argument. N is the row's position counted from one: 1 for Archivage, 31 for Civilite, 119 for
// TD.
template <uint32_t N>
void FabriqueEssaiServicesLocauxKS(const TypeCreationServiceKS& ACreation) {
  CreesServicesLocauxKS.push_back(QString::number(N));
  BaseVueServicesLocauxKS = ACreation.BaseXiKS;
  // The temporary Ptr ends with this statement; from then on the proxy lives through the list's
  // own hold on it.
  ACreation.Liste->AjouterProxy(Nouveau<TProxyEssaiServicesLocauxKS>(N).get());
}

// Makers are registered for the whole program, not for one list. The fixture therefore adds three
// before each test and takes them away afterwards; one left behind would make the next
// registration of its class raise EListError.
class ProxiesServicesLocauxKSTest : public ::testing::Test {
 protected:
  ProxiesServicesLocauxKSTest() {
    // The record is a global shared by the tests, so it is emptied before any maker can run.
    CreesServicesLocauxKS.clear();
    // Registered out of order: the table decides the order.
    EnregistrerFabriqueServiceKS("TServiceTD", &FabriqueEssaiServicesLocauxKS<119>);
    EnregistrerFabriqueServiceKS("TServiceArchivage", &FabriqueEssaiServicesLocauxKS<1>);
    EnregistrerFabriqueServiceKS("TServiceCivilite", &FabriqueEssaiServicesLocauxKS<31>);
  }
  ~ProxiesServicesLocauxKSTest() override {
    for (const char* classe : {"TServiceTD", "TServiceArchivage", "TServiceCivilite"}) RetirerFabriqueServiceKS(classe);
  }
  TBaseXiKS* Base() { return Stand.Base.Base.get(); }

  // Being a member, it is ready before the constructor's body registers the makers and is
  // destroyed after the lists, which are locals of the tests and point to its base.
  essai::TStandNetBaseKS Stand;
};

TEST_F(ProxiesServicesLocauxKSTest, LesServicesEnregistresSontCreesDansLOrdreDeLaTable) {
  // The first name is in no row of the table; the second already has the maker registered by the
  // fixture. Both must raise.
  EXPECT_THROW(EnregistrerFabriqueServiceKS("TServiceInconnu", &FabriqueEssaiServicesLocauxKS<7>), EListError);
  EXPECT_THROW(EnregistrerFabriqueServiceKS("TServiceTD", &FabriqueEssaiServicesLocauxKS<7>), EListError);

  TProxiesServicesLocauxKS liste(Base(), Stand.NetBase.get());
  // The registration order was 119, 1, 31. The entry "119" also shows that the refused second
  // maker for TServiceTD, which would have recorded "7", did not replace the first.
  EXPECT_EQ(CreesServicesLocauxKS, (std::vector<QString>{"1", "31", "119"}));
  EXPECT_EQ(BaseVueServicesLocauxKS, Base());
  // One proxy for each of the three makers; the 119 rows without a maker add nothing.
  EXPECT_EQ(liste.Nombre(), 3);
  // The plain list has neither the call envelope nor the management service, both of which belong
  // to the server's list.
  EXPECT_FALSE(liste.GestionDonneesAnnexes());
  EXPECT_FALSE(liste.ProxyRecense(IServiceGestionProxies::IID));
  // The rows skipped are named, in the table's order.
  const std::vector<const TypeServiceLocalKS*> absents = ServicesLocauxSansFabrique();
  // Archivage, the first row, has a maker, so the first row reported missing must be the second
  // one, Sauvegarde.
  ASSERT_FALSE(absents.empty());
  EXPECT_STREQ(absents.front()->Classe, "TServiceSauvegarde");
  for (const TypeServiceLocalKS* ligne : absents)
    for (const char* cree : {"TServiceTD", "TServiceArchivage", "TServiceCivilite"}) EXPECT_STRNE(ligne->Classe, cree);
  // The elements are pointers to rows of one contiguous table, so ascending addresses mean table
  // order.
  EXPECT_TRUE(std::is_sorted(absents.begin(), absents.end()));
}

TEST_F(ProxiesServicesLocauxKSTest, LaListeDuServeurAjouteLEnveloppeEtLaGestionDesProxies) {
  // The derived constructor runs after that of the local list, so the three business services are
  // expected in the same order as before.
  TProxiesServicesLocauxServeurKS liste(Base(), Stand.NetBase.get());
  EXPECT_EQ(CreesServicesLocauxKS, (std::vector<QString>{"1", "31", "119"}));
  auto* enveloppe = dynamic_cast<TGestionDonneesAnnexesBaseXi*>(liste.GestionDonneesAnnexes().get());
  ASSERT_NE(enveloppe, nullptr);
  EXPECT_EQ(enveloppe->BaseXi(), Base());
  EXPECT_TRUE(liste.ProxyRecense(IServiceGestionProxies::IID));
  // The management proxy is on the list, as checked just above, yet must be absent from what the
  // clients of either kind obtain.
  for (const uint32_t genre : {TypeDeClientPlanning, TypeDeClientTousSaufGestion})
    for (const auto& proxy : liste.TableauProxies(genre)) EXPECT_NE(proxy->GetGuidService(), IServiceGestionProxies::IID);

  // Its management service answers the list's proxies and envelope.
  Ptr<IServiceGestionProxies> gestion = liste.GetService<IServiceGestionProxies>();
  ASSERT_TRUE(gestion);
  TypeTableauProxies proxies, notifications;
  Ptr<IGestionDonneesAnnexes> recue;
  gestion->RecupererProxies(TypeDeClientTousSaufGestion, proxies, recue, notifications);
  // The table's three and the clients' read of external files; the
  // server's own external-file service is on the list but never handed out.
  EXPECT_EQ(proxies.size(), 4u);
  EXPECT_TRUE(liste.ProxyRecense(IServiceFichierExterne::IID));
  for (const auto& proxy : proxies) EXPECT_NE(proxy->GetGuidService(), IServiceFichierExterne::IID);
  // Pointers are compared because the caller must receive the list's own envelope, not another one
  // of the same class.
  EXPECT_EQ(recue.get(), liste.GestionDonneesAnnexes().get());

  // A second list over the same base, built while the first still exists, must draw a different
  // network identifier.
  TProxiesServicesLocauxServeurKS autre(Base(), Stand.NetBase.get());
  EXPECT_NE(autre.IdentifiantReseau(), liste.IdentifiantReseau());
}

// Each incoming call reads the connected user's rights once, whichever
// service asks them and however often.
TEST_F(ProxiesServicesLocauxKSTest, UnAppelEntrantLitLesDroitsUneFois) {
  TProxiesServicesLocauxServeurKS liste(Base(), Stand.NetBase.get());
  test::TGestionUtilisateurConnecteTest& gestion = *Stand.Base.Gestion;
  gestion.ConnecterAvecProfil(5, GA_Modif, TypeEnsembleDroits::De({Droit::CreerCours}));
  // Two separate rights objects over the same user management, as two services would each have
  // their own. Sharing one read between them shows that the snapshot belongs to the call and not
  // to the object.
  Ptr<TDroitsServiceKS> droits = Nouveau<TDroitsServiceKS>(Stand.Base.Gestion.get(), Base());
  Ptr<TDroitsServiceKS> autres = Nouveau<TDroitsServiceKS>(Stand.Base.Gestion.get(), Base());
  std::vector<bool> reponses;
  TProxyEssaiServicesLocauxKS::AppelEssaiServicesLocauxKS = [&] {
    // While the right is granted, one call asks six questions: three turns, two objects each. Once
    // it is refused, the first object answers false and the second is no longer asked.
    for (int i = 0; i < 3; ++i) reponses.push_back(droits->DroitCreerCours() && autres->DroitCreerCours());
  };
  const int32_t avant = gestion.Utilisateurs->LecturesProfils;
  TByteDynArray reponse;
  liste.InvoquerViaProxy(TGUID{1, 0, 0, {}}, 3, reponse, {}, {}, nullptr);
  // Six questions cost a single profile read.
  EXPECT_EQ(gestion.Utilisateurs->LecturesProfils, avant + 1);
  // The right is withdrawn between two calls. The second call must read the profile again and
  // answer false, which proves that no answer is carried over from the first.
  gestion.Refuser(Droit::CreerCours);
  liste.InvoquerViaProxy(TGUID{31, 0, 0, {}}, 3, reponse, {}, {}, nullptr);
  TProxyEssaiServicesLocauxKS::AppelEssaiServicesLocauxKS = nullptr;
  EXPECT_EQ(gestion.Utilisateurs->LecturesProfils, avant + 2);
  EXPECT_EQ(reponses, (std::vector<bool>{true, true, true, false, false, false}));
  // The snapshot ends with the call; none may remain current for code that runs outside an
  // incoming call.
  EXPECT_EQ(TInstantaneDroitsAppel::Courant(), nullptr);
}

// An instanciator that publishes to a test interlocutor, with the base's list.
class TInstanciateurPublicationServicesKS : public TCustomInstanciateurBase {
  KS_CLASSE(TInstanciateurPublicationServicesKS, TCustomInstanciateurBase)
 public:
  TInstanciateurPublicationServicesKS() : TCustomInstanciateurBase(true) {}
  void Instancier(int32_t, std::unique_ptr<TBaseXi>&, Detenu<TNetBase>&) override {}
  Ptr<IInterlocuteur> GetInterlocuteurPublication() override { return Interlocuteur; }
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase*, TGestionnaireInvocateursMultiples*) override { return nullptr; }
  Ptr<test::TInterlocuteurTest> Interlocuteur = Nouveau<test::TInterlocuteurTest>();
};

TEST_F(ProxiesServicesLocauxKSTest, LInstanciateurConstruitLaListeEtPublieLaBaseAvec) {
  Ptr<TInstanciateurPublicationServicesKS> instanciateur = Nouveau<TInstanciateurPublicationServicesKS>();
  instanciateur->CreerListeProxies(Stand.NetBase.get(), false);
  // The exact type is compared because the server's list derives from this one: a dynamic_cast
  // would accept either.
  EXPECT_EQ(typeid(*Stand.NetBase->ProxiesLocaux()), typeid(TProxiesServicesLocauxKS));
  // Asking for the server's list on the same persisted base replaces the plain one just built.
  instanciateur->CreerListeProxies(Stand.NetBase.get(), true);
  TListeProxiesServicesInvocables* liste = Stand.NetBase->ProxiesLocaux();
  ASSERT_NE(dynamic_cast<TProxiesServicesLocauxServeurKS*>(liste), nullptr);
  EXPECT_EQ(Base()->ListeProxies(), liste);
  // Three makers ran for each of the two lists, hence six records.
  EXPECT_EQ(CreesServicesLocauxKS.size(), 6u);

  instanciateur->Publier(Stand.NetBase.get());
  EXPECT_EQ(instanciateur->Interlocuteur->Listes, std::vector<TListeProxiesServicesInvocables*>{liste});
  // Publishing no base must empty what the interlocutor had received, rather than leave the
  // previous list published.
  instanciateur->Publier(nullptr);
  EXPECT_TRUE(instanciateur->Interlocuteur->Listes.empty());
}

}  // namespace proxies_services_locaux_ks_test
}  // namespace ks
