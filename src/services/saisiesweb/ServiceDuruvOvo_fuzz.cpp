// Fuzz target of the web-space entry service: any bytes as the JSON of one
// entry of a web-space server, on a test base with a student, a teacher, an
// administrative user and a handler that changes the base and then raises
// what the entry asks ("Lever": 0 nothing, 1 a refusal, 2 a cancellation, 3
// any exception). Whatever comes: one report is sent with the request's
// three numbers, it parses as an object that starts with "Reponse", the
// connected identity is as before, the entry's cipher is dropped, and the
// base holds the handler's change only when the report says no error.
#include <QByteArray>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/testing/Fuzz.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/NotificationsEspacesWeb.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "services/saisiesweb/HttpSaisie.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"
#include "services/saisiesweb/ServiceDuruvOvo.h"
#include "services/saisiesweb/XmlDonnee.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;
using test::TBaseKSTest;

class TAbonneFuzz : public TObjetInterfacable, public virtual INotifSaisieDuruvOvo {
  KS_CLASSE(TAbonneFuzz, TObjetInterfacable)
  KS_INTERFACES(INotifSaisieDuruvOvo)
 public:
  TAbonneFuzz() : TObjetInterfacable(true) {}
  void Saisie(int32_t AIdentConnexion, uint32_t ANumeroSession, uint32_t AIdSaisie, const QString& AJSON) override {
    ++Nombre;
    Numeros = AIdentConnexion == -1 && ANumeroSession == 2 && AIdSaisie == 3;
    Rapport = AJSON;
  }
  int32_t Nombre = 0;
  bool Numeros = false;
  QString Rapport;
};

class TIdentiteFuzz : public TObjetInterfacable,
                      public virtual IGestionUtilisateurConnecte,
                      public virtual IContexteUtilisateurConnecte {
  KS_CLASSE(TIdentiteFuzz, TObjetInterfacable)
  KS_INTERFACES(IGestionUtilisateurConnecte, IContexteUtilisateurConnecte)
 public:
  TIdentiteFuzz() : TObjetInterfacable(true) {}
  uint32_t NumeroUtilisateurConnecte() override { return 0; }
  IBaseUtilisateurs* BaseUtilisateurs() override { return nullptr; }
  bool EstAdministrateur() override { return false; }
  void LireContexteUtilisateurConnecte(TypeContexteUtilisateurConnecte& AContexte) override { AContexte = Contexte; }
  void EnregistrerUtilisateurConnecte(const TypeContexteUtilisateurConnecte& AContexte) override {
    Contexte = AContexte;
  }
  TypeContexteUtilisateurConnecte Contexte{5, 6, 7, TypeStatutConnexion::AutoriseModif, 1, 11, 12};
};

class THttpSaisieFuzz : public THttpSaisie {
  KS_CLASSE(THttpSaisieFuzz, THttpSaisie)
 public:
  using THttpSaisie::THttpSaisie;
  void Saisie(TParametresHttpSaisie& AParametres) override {
    TBaseKSTest::CreerDepuisDefauts(FBaseXi->XiMatiere(), [this](TypeMatiere& m) {
      m.Libelle = QStringLiteral("Web %1").arg(FBaseXi->XiMatiere()->NombreArticles() + ++FMatieres);
    });
    int32_t lever = 0;
    TJSONUtilitaire::GetInteger(AParametres.JSONParametres(), QStringLiteral("Lever"), lever);
    switch (lever) {
      case 1: EErreurSaisieHttp::Declencher(QStringLiteral("refus"));
      case 2: EAnnulationSaisieHttp::Declencher(QStringLiteral("stop"));
      case 3: throw Exception(QStringLiteral("panne"));
      default: break;
    }
  }
  uint32_t FMatieres = 0;  // labels never met again, rolled back or not
};

struct TStandFuzz {
  Ptr<TIdentiteFuzz> Identite = Nouveau<TIdentiteFuzz>();
  test::TStandServicesKS S;
  TServiceDuruvOvo* Service = dynamic_cast<TServiceDuruvOvo*>(S.Local<IServiceDuruvOvo>().get());
  Ptr<TAbonneFuzz> Abonne = Nouveau<TAbonneFuzz>();
  TStandFuzz() {
    TSingletonDictionnaireExtensions::AjouterExtension<IGestionUtilisateurConnecte>(IGestionUtilisateurConnecte::IID,
                                                                                   Identite.get());
    TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(true);
    S.Base->GestionnaireInvocateurs()->GetInvocateurMultiple<INotifSaisieDuruvOvo>()->Abonner(
        Ptr<IInterface>(Abonne->AsIInterface()));
    const Ptr<THttpSaisieFuzz> saisie =
        Nouveau<THttpSaisieFuzz>(&*S.Base, Service->GestionnaireUtilitaires(), Service->XmlDonnee());
    for (uint8_t genre = 0; genre <= uint8_t(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_Oral); ++genre)
      if (genre != uint8_t(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_DemandeParametreUtilisateur))
        Service->Recenser(TypeHttpSaisieClientLeger(genre), saisie);
    TBaseKSTest::CreerDepuisDefauts(S.Base->XiEleve(), [](TypeEleve& e) { e.Nom = QStringLiteral("Martin"); });
    TBaseKSTest::CreerDepuisDefauts(S.Base->XiRessource(), [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Professeur;
      r.Nom = QStringLiteral("Bernard");
    });
  }
};

TStandFuzz& Stand() {
  static TStandFuzz* stand = new TStandFuzz;  // kept for the whole run
  return *stand;
}

}  // namespace

KS_FUZZ(ServiceDuruvOvo) {
  TStandFuzz& s = Stand();
  const TypeContexteUtilisateurConnecte avant = s.Identite->Contexte;
  const uint32_t matieres = uint32_t(s.S.Base->XiMatiere()->NombreArticles());
  const int32_t rapports = s.Abonne->Nombre;
  s.Service->TraiterSaisiesNet(-1, 2, 3, QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille)),
                               nullptr);
  KS_FUZZ_VERIFIER(s.Abonne->Nombre == rapports + 1 && s.Abonne->Numeros);
  KS_FUZZ_VERIFIER(s.Identite->Contexte == avant);
  KS_FUZZ_VERIFIER(s.Service->XmlDonnee()->Cryptage() == nullptr);
  const std::unique_ptr<TJSONValeur> rapport = TJSONUtilitaire::Parse(s.Abonne->Rapport);
  KS_FUZZ_VERIFIER(rapport && !rapport->empty() && rapport->begin().key() == "Reponse");
  const bool erreur = TJSONUtilitaire::GetValeur(rapport.get(), QStringLiteral("Erreur_Saisie")) != nullptr;
  const uint32_t apres = uint32_t(s.S.Base->XiMatiere()->NombreArticles());
  KS_FUZZ_VERIFIER(erreur ? apres == matieres : apres <= matieres + 1);
}

KS_FUZZ_GRAINES(ServiceDuruvOvo) {
  for (const char* texte : {
           R"({"_Signature_":{"Onglet":3},"InfosSaisie":{"Saisie":5,"Espace":1,"Utilisateur":{"G":2,"N":"1"}},"donnees":{}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":4,"Espace":1,"Utilisateur":{"G":2,"N":"1"}},"donnees":{"Lever":1}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":6,"Espace":1,"Utilisateur":{"G":2,"N":"1"}},"donnees":{"Lever":2}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":0,"Espace":1,"Utilisateur":{"G":2,"N":"1"}},"donnees":{"Lever":3}})",
           R"({"_Signature_":{"Recherche":{"G":0,"N":"1"},"GenreAffichageZOL":2},"InfosSaisie":{"Saisie":5,"Espace":0,"Utilisateur":{"G":0,"N":"1"}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Cryptage":{"Alea":"x","Cle":"00112233445566778899AABBCCDDEEFF"},"Saisie":5,"Espace":1,"Utilisateur":{"G":2,"N":"F0BD6CB95D5A"}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":5,"Espace":7,"Utilisateur":{"G":6,"N":"1"}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":8,"Espace":13,"Utilisateur":{"G":18,"N":"1"}}})", "[]", "x"})
    Graines.append(QByteArray(texte));
}
