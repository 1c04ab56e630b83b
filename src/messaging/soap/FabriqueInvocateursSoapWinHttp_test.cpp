/*
 * Calls test services through the SOAP invoker and a real loopback server in the same process. The
 * caller and the server each have their own registry of the same interfaces, so a value has to
 * survive being written and read by both sides rather than being shared. The server's registry
 * also records the calls in FAppels, which lets a test check which operation really ran. The tests
 * cover values in both directions, faults raised by the service, and ports missing on one side or
 * the other.
 */
#include "messaging/soap/FabriqueInvocateursSoapWinHttp.h"

#include <gtest/gtest.h>

#include "core/application/TraitementsDifferes.h"
#include "core/objects/Exception.h"
#include "http/soap/DocumentSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/soap/TypesSoap.h"
#include "http/testing/ServiceEssaiSoap.h"
#include "messaging/soap/TransportSoapWinHTTP.h"
#include "messaging/testing/ServeurSoapEssai.h"

namespace ks {
namespace {

// The SOAP layer's test services served on loopback; the caller's registry
// describes the same interfaces apart, as a program calling an outside
// service does.
class FabriqueInvocateursSoapWinHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnregistrerServicesSoapEssai(FRegistreServeur, &FAppels);
    // The caller's registry gets no record of calls: FAppels is filled by the server's side alone.
    test::EnregistrerServicesSoapEssai(FRegistreClient, nullptr);
    ASSERT_NE(FServeur.Port(), 0);
    FAttente = CreerAttenteRetourAsynchrone();
  }
  template <class I>
  Ptr<I> Service(TOptionsSoap AOptions = {}) {
    return TFabriqueInvocateursSoapWinHttp::Creer<I>(FRegistreClient, FServeur.Url(), nullptr, AOptions, {},
                                                     FAttente.get());
  }

  // The order of these members matters: the server is built on FRegistreServeur, so it is declared
  // after it and destroyed before it, and the record of calls outlives both.
  test::TAppelsSoapEssai FAppels;
  TRegistreSoap FRegistreServeur{QString::fromLatin1(test::cEspaceTypesSoapEssai)};
  TRegistreSoap FRegistreClient{QString::fromLatin1(test::cEspaceTypesSoapEssai)};
  test::TServeurSoapEssai FServeur{FRegistreServeur};
  Ptr<IAttenteRetourAsynchrone> FAttente;
};

// Fills a record with values at the edge of their types and with text that XML must escape: markup
// signs, quotes, accents and a CR LF, which a parser would reduce to LF if it were written raw.
TFicheSoapEssai FicheEssai(const QString& ANom) {
  TFicheSoapEssai fiche;
  fiche.Nom = ANom;
  fiche.Actif = true;
  // Written as a subtraction because 2147483648 does not fit in an int, so the lowest value cannot
  // be written as one negated literal.
  fiche.Entier = -2147483647 - 1;
  fiche.Numero = 4294967295u;
  fiche.Petit = 65535;
  fiche.Naissance = test::DateFauteSoapEssai();
  fiche.Heure.Heure = 0.5;
  fiche.Photo = {0, 1, 2, 0xFF};
  fiche.Couleur = TypeCouleurSoapEssai::cseBleu;
  fiche.Adresse = {QStringLiteral("1 rue <des> & \"écoles\"\r\nbis"), 31000};
  return fiche;
}

// Every kind of value there and back, var and out parameters, arrays, and
// the second port through its own action, under SOAP 1.1 and 1.2 headers.
TEST_F(FabriqueInvocateursSoapWinHttp, AppelsEtValeurs) {
  for (const TOptionsSoap options : {TOptionsSoap{}, TOptionsSoap{TOptionSoap::soSOAP12}}) {
    SCOPED_TRACE(options.Contient(TOptionSoap::soSOAP12) ? "SOAP 1.2" : "SOAP 1.1");
    Ptr<IServiceEssaiSoap> service = Service<IServiceEssaiSoap>(options);
    ASSERT_TRUE(service);
    const TFicheSoapEssai fiche = FicheEssai(QStringLiteral("Zoé <&> ]]>"));
    EXPECT_EQ(service->Echo(fiche), fiche);
    // The default record at the end checks that unset fields also come back equal.
    const TArrayOfFicheSoapEssai fiches{fiche, FicheEssai(QStringLiteral("deux")), TFicheSoapEssai{}};
    EXPECT_EQ(service->EchoFiches(fiches), fiches);
    // The null string in the middle keeps its place in the array, hence two separators in a row.
    EXPECT_EQ(service->Joindre({QStringLiteral("a"), QString(), QStringLiteral("c")}, QStringLiteral(", ")),
              QStringLiteral("a, , c"));
    // The 99 has to reach the service, since 99 + 5 gives 104. The -1 is simply replaced by 2 * 5
    // = 10.
    uint32_t total = 99;
    int32_t double_ = -1;
    EXPECT_TRUE(service->Compter(5, total, double_));
    EXPECT_EQ(total, 104u);
    EXPECT_EQ(double_, 10);
    EXPECT_EQ(FAppels.Derniere, QStringLiteral("Compter"));
    const TArrayOfEtatSoapEssai etats = service->Etats(3);
    ASSERT_EQ(etats.size(), 3u);
    EXPECT_EQ(etats[2].NomServeur, test::EtatSoapEssai(2).NomServeur);
    EXPECT_EQ(etats[2].Depuis, test::EtatSoapEssai(2).Depuis);
    EXPECT_EQ(etats[1].Couleur, TypeCouleurSoapEssai::cseVert);

    Ptr<IServiceEssaiSoapBis> bis = Service<IServiceEssaiSoapBis>(options);
    EXPECT_EQ(bis->Version(), QStringLiteral("Essai 2.0"));
    EXPECT_EQ(bis->Etat(TypeCouleurSoapEssai::cseBleu).Couleur, TypeCouleurSoapEssai::cseBleu);
    EXPECT_EQ(FAppels.Derniere, QStringLiteral("Bis.Etat"));
  }
}

// The service's faults reach the caller with their text; an interface the
// registry does not hold is not made.
TEST_F(FabriqueInvocateursSoapWinHttp, FautesEtRefus) {
  Ptr<IServiceEssaiSoap> service = Service<IServiceEssaiSoap>();
  // The service raises its fault in a different way for each kind, but the caller must see one
  // exception class with the text intact, "<a>" included.
  for (int genre : {0, 1, 2}) {
    SCOPED_TRACE(genre);
    try {
      service->Lever(QStringLiteral("Refus n°%1 <a>").arg(genre), genre);
      ADD_FAILURE() << "no fault";
    } catch (const ERemotableException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Refus n°%1 <a>").arg(genre));
    }
  }
  // An empty registry makes Creer itself fail, before any request is posted.
  TRegistreSoap vide{QString::fromLatin1(test::cEspaceTypesSoapEssai)};
  EXPECT_THROW(TFabriqueInvocateursSoapWinHttp::Creer<IServiceEssaiSoap>(vide, FServeur.Url(), nullptr, {}, {},
                                                                         FAttente.get()),
               EIntfCastError);
}

// A port the server does not serve: the server's fault reaches the caller.
TEST_F(FabriqueInvocateursSoapWinHttp, ServiceAbsent) {
  TRegistreSoap seul{QString::fromLatin1(test::cEspaceTypesSoapEssai)};
  // This port exists on the caller's side alone. Its factory may return null because the registry
  // is never served.
  seul.EnregistrerPort<IServiceEssaiSoapBis>(QStringLiteral("urn:Ailleurs"), QStringLiteral("PortAilleurs"),
                                             QStringLiteral("Ailleurs"), [] { return Ptr<IServiceEssaiSoapBis>(); });
  Ptr<IServiceEssaiSoapBis> service = TFabriqueInvocateursSoapWinHttp::Creer<IServiceEssaiSoapBis>(
      seul, FServeur.Url(), nullptr, {}, {}, FAttente.get());
  // Making the object succeeded, since only the local registry is consulted then; the refusal
  // arrives with the first call and names the unknown namespace.
  try {
    service->Version();
    ADD_FAILURE() << "no refusal";
  } catch (const ERemotableException& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("urn:Ailleurs"))) << e.Message().toStdString();
  }
}

}  // namespace
}  // namespace ks
