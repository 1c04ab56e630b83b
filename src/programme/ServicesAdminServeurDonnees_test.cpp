// The console's services of the data server's description, monitoring and
// backups, through the SOAP path where the console sees their answers: the
// connected clients' values, the monitoring documents and the verification
// report with nothing loaded, the backup settings refused without a base,
// and the model given fractions of a day.
#include <gtest/gtest.h>

#include <cmath>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "core/text/Xml.h"
#include "http/soap/InvocateurSoap.h"
#include "http/soap/RegistreSoap.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/serveur/ModeleSauvegardeArchivage.h"
#include "network/testing/ClientServeurEssai.h"
#include "programme/testing/AppelSoapAdminEssai.h"
#include "programme/AdminServeurGestionArchivageSauvegarde.h"
#include "programme/ServiceArchivageSauvegarde.h"
#include "programme/ServicesEtatPublication.h"
#include "programme/ServicesInfosSurveillance.h"

namespace ks {
namespace {

class ServicesAdminServeurDonnees : public ::testing::Test {
 protected:
  ServicesAdminServeurDonnees() : Registre(QString::fromLatin1(cEspaceTypesAdminServeur)) {
    EnregistrerServicesSoapAdminServeur(Registre, FabriqueServiceAdminServeur);
  }
  QByteArray Appeler(const char* APort, const char* AOperation, const QByteArray& AContenu = {}) {
    return essai::AppelerPortAdminServeur(Registre, APort, AOperation, AContenu);
  }

  TRegistreSoap Registre;
};

// A row's version text and product kind as the clients' list gives them.
TEST_F(ServicesAdminServeurDonnees, VersionEtProduitDesClients) {
  const struct {
    QString Version;
    QString Attendue;
  } versions[] = {
      {"Client 12.0.2.7", "12.0.2.7"},
      {"Kalostrennium  12.0 (2014) ", "12.0 (2014)"},
      {"12.0.2.7", "12.0.2.7"},
      {"", ""},
  };
  for (const auto& v : versions) EXPECT_EQ(VersionDepuisPremierBlanc(v.Version), v.Attendue) << v.Version.toStdString();
  const struct {
    uint8_t Produit;
    TypeGenreProduitQuarnSolvane Attendu;
  } produits[] = {
      {0, TypeGenreProduitQuarnSolvane::GPQS_BRIVOLA}, {1, TypeGenreProduitQuarnSolvane::GPQS_BRIVOLA},
      {2, TypeGenreProduitQuarnSolvane::GPQS_ZOL},     {3, TypeGenreProduitQuarnSolvane::GPQS_VELMARA},
      {4, TypeGenreProduitQuarnSolvane::GPQS_KS},      {5, TypeGenreProduitQuarnSolvane::GPQS_BRIVOLA},
      {255, TypeGenreProduitQuarnSolvane::GPQS_BRIVOLA},
  };
  for (const auto& p : produits) EXPECT_EQ(GenreProduitClient(p.Produit), p.Attendu) << int(p.Produit);
  // Without a data server object the list is empty, not a fault.
  const Ptr<TAuxSWEtatServeur> etat = Nouveau<TAuxSWEtatServeur>();
  const test::TExtensionEssai<IAuxSWEtatServeur> recense(etat.get());
  const QByteArray reponse = Appeler("PortEtatServeur", "GetClientsConnectes");
  EXPECT_TRUE(reponse.contains("GetClientsConnectesResponse")) << reponse.constData();
  EXPECT_FALSE(reponse.contains("Fault")) << reponse.constData();
}

class TSurveillanceEssai : public TObjetInterfacable, public virtual IInfosSurveillanceServeur {
  KS_CLASSE(TSurveillanceEssai, TObjetInterfacable)
  KS_INTERFACES(IInfosSurveillanceServeur)
 public:
  TSurveillanceEssai() : TObjetInterfacable(false) {}
  void RemplirInformations(TNoeudXml& ARacine) override { ARacine.AjouterElement(QStringLiteral("CLIENTS")).SetTexte(QStringLiteral("3")); }
  void RemplirStatistiques(TNoeudXml& ARacine) override {
    ARacine.AjouterElement(QStringLiteral("PARTIEL"));
    throw Exception(QStringLiteral("Compteurs indisponibles"));
  }
};

// The monitoring documents: empty roots without a delegate, filled by one,
// its exception inside the document; the report empty with no base loaded.
TEST_F(ServicesAdminServeurDonnees, DocumentsDeSurveillance) {
  const Ptr<TSWAdminSurveillance> surveillance = Nouveau<TSWAdminSurveillance>();
  const auto racine = [](const QString& ATexte) {
    const std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(ATexte.toUtf8());
    EXPECT_EQ(document->Version(), QStringLiteral("1.0"));
    EXPECT_EQ(document->Encodage().toUpper(), QStringLiteral("UTF-8"));
    const TNoeudXml r = document->ElementDocument();
    QString enfants;
    for (const TNoeudXml& e : r.ElementsEnfants()) enfants += e.Nom() + QLatin1Char('=') + e.Texte() + QLatin1Char(';');
    return r.Nom() + QLatin1Char(':') + enfants;
  };
  EXPECT_EQ(racine(surveillance->GetInformations()), QStringLiteral("ROOT:"));
  EXPECT_EQ(racine(surveillance->GetStatistiques()), QStringLiteral("statistiques:"));
  {
    TSurveillanceEssai delegue;
    const test::TExtensionEssai<IInfosSurveillanceServeur> recense(&delegue);
    EXPECT_EQ(racine(surveillance->GetInformations()), QStringLiteral("ROOT:CLIENTS=3;"));
    EXPECT_EQ(racine(surveillance->GetStatistiques()),
              QStringLiteral("statistiques:PARTIEL=;EXCEPTION=Compteurs indisponibles;"));
  }
  EXPECT_EQ(surveillance->GetRapportVerificateurBase(), QString());
  const QByteArray reponse = Appeler("PortSurveillanceServeur", "GetStatistiques");
  EXPECT_TRUE(reponse.contains("statistiques")) << reponse.constData();
}

// The verification report: nothing found, a result alone, a result and its
// children (each on a line of its own after "Détail :").
TEST_F(ServicesAdminServeurDonnees, RapportDeVerification) {
  EXPECT_EQ(TexteRapportVerification(nullptr), QStringLiteral("AUCUNE ERREUR !!!!"));
  const Ptr<TErreur> seule = Nouveau<TErreur>(QStringLiteral("Table des cours incohérente"));
  EXPECT_EQ(TexteRapportVerification(seule.get()), QStringLiteral("Table des cours incohérente"));
  const Ptr<TErreur> parent = Nouveau<TErreur>(QStringLiteral("Base à corriger"));
  parent->AjouterResultat(Nouveau<TErreur>(QStringLiteral("Cours 12")).get());
  parent->AjouterResultat(Nouveau<TErreur>(QStringLiteral("Salle 3")).get());
  EXPECT_EQ(TexteRapportVerification(parent.get()),
            QStringLiteral("Base à corriger\r\n\r\nDétail :\r\n\r\nCours 12\r\nSalle 3"));
}

// The backup service without a loaded base: the settings' fault, nothing
// written (False), the administration required.
TEST_F(ServicesAdminServeurDonnees, SauvegardesSansBaseChargee) {
  const Ptr<TAdminServeurGestionArchivageSauvegarde> administration =
      Nouveau<TAdminServeurGestionArchivageSauvegarde>(nullptr);
  {
    const test::TExtensionEssai<IAdminGestionArchivageSauvegarde> recensee(administration.get());
    const struct {
      const char* Operation;
      QByteArray Contenu;
      const char* Attendu;
    } cas[] = {
        {"GetInfos", {}, "Une base doit être chargée pour récupérer les paramètres d'archivage et de sauvegarde"},
        {"SetInfosSauvegarde",
         "<AInfos><Active>true</Active><Frequence>4</Frequence><Destination>/tmp</Destination></AInfos>",
         ">false</return>"},
        {"SetInfosArchivage", "<AInfos><Actif>true</Actif><Heure>01:30:00</Heure><NbArchives>3</NbArchives></AInfos>",
         ">false</return>"},
        {"LancerSauvegardeManuelle", {}, "LancerSauvegardeManuelleResponse"},
        {"LancerArchivageSpecial", {}, "Fault"},
    };
    for (const auto& c : cas) {
      SCOPED_TRACE(c.Operation);
      const QByteArray reponse = Appeler("PortArchivageSauvegarde", c.Operation, c.Contenu);
      EXPECT_TRUE(reponse.contains(c.Attendu)) << reponse.constData();
    }
  }
  const test::TExtensionEssai<IAdminGestionArchivageSauvegarde> absente(nullptr);
  EXPECT_TRUE(Appeler("PortArchivageSauvegarde", "LancerSauvegardeManuelle").contains("Extension non recensée"));
}

// The model receives its times as fractions of a day; without a model the
// three operations answer and change nothing.
TEST_F(ServicesAdminServeurDonnees, ModeleEnFractionsDeJour) {
  const Ptr<TSWArchivageSauvegarde> service = Nouveau<TSWArchivageSauvegarde>();
  {
    const test::TExtensionEssai<IModeleSauvegardeArchivage> sansModele(nullptr);
    service->SetModeleActif(true);
    service->SetModeleArchivage({90, 5, true, false, true, {}});
    service->SetModeleSauvegarde({4, {}, 720});
  }
  const Ptr<TModeleSauvegardeArchivage> modele = Nouveau<TModeleSauvegardeArchivage>(nullptr, nullptr);
  const test::TExtensionEssai<IModeleSauvegardeArchivage> recense(modele.get());
  const QByteArray reponse = Appeler("PortArchivageSauvegarde", "SetModeleActif", "<AActif>true</AActif>");
  EXPECT_FALSE(reponse.contains("Fault")) << reponse.constData();
  EXPECT_TRUE(modele->GetModeleActif());
  service->SetModeleArchivage({90, 5, true, false, true, {}});
  service->SetModeleSauvegarde({4, {}, 720});
  TypeParametresArchivage archivage;
  QString repertoire;
  modele->GetModeleArchivage(archivage, repertoire);
  EXPECT_NEAR(archivage.HeureArchivage, 0.0625, 1e-9);
  EXPECT_EQ(archivage.NombreArchivesMax, 5);
  EXPECT_TRUE(archivage.AvecPhoto);
  EXPECT_FALSE(archivage.AvecLettreType);
  EXPECT_TRUE(archivage.AvecDocJoint);
  TypeParametresSauvegarde sauvegarde;
  TDateTime pointInitial = 0;
  modele->GetModeleSauvegarde(sauvegarde, pointInitial, repertoire);
  EXPECT_EQ(sauvegarde.FrequenceSauvegarde, 4);
  EXPECT_NEAR(pointInitial, 0.5, 1e-9);
}

}  // namespace
}  // namespace ks
