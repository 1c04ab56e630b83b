// Fuzz target of the web-space entry service: any bytes as the JSON of one
// entry of a web-space server, on a test base with a student, a teacher, an
// administrative user and a handler that changes the base and then raises
// what the entry asks ("Lever": 0 nothing, 1 a refusal, 2 a cancellation, 3
// any exception). Whatever comes: one report is sent with the request's
// three numbers, it parses as an object that starts with "Reponse", the
// connected identity is as before, the entry's cipher is dropped, and the
// base holds the handler's change only when the report says no error.
// The course entries and the withdrawal of room requests run their real
// handlers, on a teacher whose web profile grants every course right, a
// course he teaches and two requests of his: a report in error leaves the
// courses and the requests as they were. The details and password entries
// run their real handlers too: a report in error leaves the students' e-mail
// and every stored password as they were. The seeds ask every kind of work,
// moves and creations among them.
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
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "services/saisiesweb/HttpSaisie.h"
#include "services/saisiesweb/HttpSaisieCours.h"
#include "services/saisiesweb/HttpSaisieOral.h"
#include "services/saisiesweb/HttpSaisieIndisponibilite.h"
#include "services/saisiesweb/HttpSaisieInfosPerso.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_RelationCours.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"
#include "services/saisiesweb/ServiceDuruvOvo.h"
#include "services/saisiesweb/XmlDonnee.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;
using test::TBaseKSTest;

// Subscriber to the entry notifications. It keeps a running count, a verdict on the request
// numbers and the last report; the target compares the count before and after a call, so nothing
// here is reset between inputs.
class TAbonneFuzz : public TObjetInterfacable, public virtual INotifSaisieDuruvOvo {
  KS_CLASSE(TAbonneFuzz, TObjetInterfacable)
  KS_INTERFACES(INotifSaisieDuruvOvo)
 public:
  TAbonneFuzz() : TObjetInterfacable(true) {}
  void Saisie(int32_t AIdentConnexion, uint32_t ANumeroSession, uint32_t AIdSaisie, const QString& AJSON) override {
    ++Nombre;
    // The three values must match those the target passes to TraiterSaisiesNet. The flag is
    // overwritten on each call, so it speaks for the latest report, which the count check shows to
    // be the one just sent.
    Numeros = AIdentConnexion == -1 && ANumeroSession == 2 && AIdSaisie == 3;
    Rapport = AJSON;
  }
  int32_t Nombre = 0;
  bool Numeros = false;
  QString Rapport;
};

// Holds the connected user's context in memory under both the managing and the reading interface.
// What the service writes through one is what it reads back through the other, and the target
// reads the member directly to see whether the old context was put back.
class TIdentiteFuzz : public TObjetInterfacable,
                      public virtual IGestionUtilisateurConnecte,
                      public virtual IContexteUtilisateurConnecte {
  KS_CLASSE(TIdentiteFuzz, TObjetInterfacable)
  KS_INTERFACES(IGestionUtilisateurConnecte, IContexteUtilisateurConnecte)
 public:
  TIdentiteFuzz() : TObjetInterfacable(true) {}
  uint32_t NumeroUtilisateurConnecte() override { return 0; }
  // There is no user base behind this identity, so code that runs in the target has to cope with a
  // null one here.
  IBaseUtilisateurs* BaseUtilisateurs() override { return nullptr; }
  bool EstAdministrateur() override { return false; }
  void LireContexteUtilisateurConnecte(TypeContexteUtilisateurConnecte& AContexte) override { AContexte = Contexte; }
  void EnregistrerUtilisateurConnecte(const TypeContexteUtilisateurConnecte& AContexte) override {
    Contexte = AContexte;
  }
  // The numbers are non-zero and differ from one another, so a context left cleared, or restored
  // with two fields exchanged, fails the comparison at the end of the target.
  TypeContexteUtilisateurConnecte Contexte{5, 6, 7, TypeStatutConnexion::AutoriseModif, 1, 11, 12};
};

// Generic handler for the entry kinds that have no real handler in this stand. It changes the base
// before it raises, so that a report in error also proves that the change was rolled back.
class THttpSaisieFuzz : public THttpSaisie {
  KS_CLASSE(THttpSaisieFuzz, THttpSaisie)
 public:
  using THttpSaisie::THttpSaisie;
  void Saisie(TParametresHttpSaisie& AParametres) override {
    TBaseKSTest::CreerDepuisDefauts(FBaseXi->XiMatiere(), [this](TypeMatiere& m) {
      // The row count alone would give the same label again after a rollback, so a counter that
      // the rollback does not touch is added. With 4 subjects the first call gives "Web 5" (4 +
      // 1); if that is undone the next gives "Web 6" (4 + 2), and if it is kept "Web 7" (5 + 2).
      m.Libelle = QStringLiteral("Web %1").arg(FBaseXi->XiMatiere()->NombreArticles() + ++FMatieres);
    });
    int32_t lever = 0;
    TJSONUtilitaire::GetInteger(AParametres.JSONParametres(), QStringLiteral("Lever"), lever);
    // Cases 1 to 3 have no break because each of them leaves by an exception; one that returned
    // would run on into the next case. Other numbers, negative ones included, reach the default
    // and let the entry succeed.
    switch (lever) {
      case 1: EErreurSaisieHttp::Declencher(QStringLiteral("refus"));
      case 2: EAnnulationSaisieHttp::Declencher(QStringLiteral("stop"));
      case 3: throw Exception(QStringLiteral("panne"));
      default: break;
    }
  }
  uint32_t FMatieres = 0;  // labels never met again, rolled back or not
};

// The base, the service, the identity and the subscriber shared by the inputs of a run. Members
// are built in the order they are declared, and Service is taken out of S, so S has to stay above
// it.
struct TStandFuzz {
  Ptr<TIdentiteFuzz> Identite = Nouveau<TIdentiteFuzz>();
  test::TStandServicesKS S;
  // The cast goes from the interface to the concrete class because the target also needs Recenser,
  // GestionnaireUtilitaires and XmlDonnee. The pointer owns nothing and relies on S to keep the
  // service alive.
  TServiceDuruvOvo* Service = dynamic_cast<TServiceDuruvOvo*>(S.Local<IServiceDuruvOvo>().get());
  Ptr<TAbonneFuzz> Abonne = Nouveau<TAbonneFuzz>();
  TStandFuzz() {
    // The service finds the connected identity through this process-wide dictionary. It is given a
    // plain pointer, and the Identite member is what holds the object for as long as the stand
    // exists.
    TSingletonDictionnaireExtensions::AjouterExtension<IGestionUtilisateurConnecte>(IGestionUtilisateurConnecte::IID,
                                                                                   Identite.get());
    // The service turns away callers that are not a web-space server. Forcing the answer lets the
    // inputs get past that check and reach the reading of the entry.
    TServiceDuruvOvo::ForcerAppelantServeurEspacesWeb(true);
    S.Base->GestionnaireInvocateurs()->GetInvocateurMultiple<INotifSaisieDuruvOvo>()->Abonner(
        Ptr<IInterface>(Abonne->AsIInterface()));
    const Ptr<THttpSaisieFuzz> saisie =
        Nouveau<THttpSaisieFuzz>(&*S.Base, Service->GestionnaireUtilitaires(), Service->XmlDonnee());
    // One handler object is registered for the whole range of kinds, so its label counter is
    // shared between them. The real handlers registered below take over their own kinds, which is
    // why this loop has to run first.
    for (uint8_t genre = 0; genre <= uint8_t(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_Oral); ++genre)
      if (genre != uint8_t(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_DemandeParametreUtilisateur))
        Service->Recenser(TypeHttpSaisieClientLeger(genre), saisie);
    Service->Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_Cours,
                      Nouveau<THttpSaisieCours>(&*S.Base, Service->GestionnaireUtilitaires(), Service->XmlDonnee()));
    Service->Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_ReservationDeSalle,
                      Nouveau<THttpSaisiesReservationDeSalle>(&*S.Base, Service->GestionnaireUtilitaires(),
                                                              Service->XmlDonnee()));
    Service->Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_Oral,
                      Nouveau<THttpSaisieOral>(&*S.Base, Service->GestionnaireUtilitaires(), Service->XmlDonnee()));
    Service->Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_IndisponibiliteEnGrille,
                      Nouveau<THttpSaisieIndisponibilitesEnGrille>(&*S.Base, Service->GestionnaireUtilitaires(),
                                                                   Service->XmlDonnee()));
    Service->Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_InfosPerso,
                      Nouveau<THttpSaisieInfosPerso>(&*S.Base, Service->GestionnaireUtilitaires(), Service->XmlDonnee()));
    Service->Recenser(TypeHttpSaisieClientLeger::HttpSaisieClientLeger_MotDePasse,
                      Nouveau<THttpSaisieMotDePasse>(&*S.Base, Service->GestionnaireUtilitaires(), Service->XmlDonnee()));
    TBaseKSTest::CreerDepuisDefauts(S.Base->XiEleve(), [](TypeEleve& e) { e.Nom = QStringLiteral("Martin"); });
    // The rights are set in the section of the DOD_Eda mode, and the teacher below points to this
    // profile by number. A teacher without a profile is refused when his rights are loaded, before
    // a handler runs.
    const uint32_t profil =
        TBaseKSTest::CreerDepuisDefauts(S.Base->XiAutorisationProfesseur(), [](TypeAutorisationProfesseur& a) {
          a.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Utilisateur;
          a.Libelle = QStringLiteral("Web");
          TypeAutorisationProfesseurCours& c = a.Autorisations[TypeModeConnectionProfesseur::DOD_Eda].Cours;
          c.AutoriserCreationCours = true;
          c.AutoriserModificationCours = true;
          c.AutoriserSuppressionCours = true;
          c.AutoriserDemandeSalle = true;
          c.AutoriserSaisieOraux = true;
        });
    const uint32_t prof = TBaseKSTest::CreerDepuisDefauts(S.Base->XiRessource(), [&](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Professeur;
      r.Nom = QStringLiteral("Bernard");
      r.NumeroAutorisation = profil;
    });
    TypeDomaine semaines;
    semaines.FromString(QStringLiteral("[1..10]"));
    // A placed course of 2 places starting at place 3, so on places 3 and 4, during weeks 1 to 10.
    // Its subject is created inside the callback, so the subject row exists before the course that
    // names it is stored.
    const uint32_t cours = TBaseKSTest::CreerDepuisDefauts(S.Base->XiCours(), [&](TypeCours& c) {
      c.NumeroMatiere = TBaseKSTest::CreerDepuisDefauts(S.Base->XiMatiere(),
                                                        [](TypeMatiere& m) { m.Libelle = QStringLiteral("Maths"); });
      c.Duree = 2;
      c.Fractionnement = TypeGenreFractionnement::SansSuperposition;
      c.Etat = TypeEtatCours::Pose;
      c.Place = 3;
      c.DomaineCours = semaines;
      c.DomainePotentiel = semaines;
      // Derived from the week set instead of written as 10, so that the count and the set stay in
      // agreement if the weeks are changed.
      c.NombreSemaines = semaines.NombreSemaines();
    });
    // The link makes the teacher one who teaches the course, on the same weeks as the course
    // itself. Without it his course entries would be refused before reaching the code the seeds
    // aim at.
    TBaseKSTest::CreerDepuisDefauts(S.Base->XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = cours;
      l.NumeroRessource = prof;
      l.NumeroOrdre = 1;
      l.DomaineRelation = semaines;
    });
    // Two requests of the same teacher on the same course, since the withdrawal seed names both
    // "1" and "2" and repeats one of them.
    for (int i = 0; i < 2; ++i)
      TBaseKSTest::CreerDepuisDefauts(S.Base->XiDemandeReservation(), [&](TypeDemandeReservation& d) {
        d.GenreDemandeur = TypeDemandeurDemandeReservation::ddrProfesseur;
        d.NumeroDemandeur = prof;
        d.NumeroCours = cours;
        d.DomaineDemande = semaines;
      });
  }
  // The courses and the requests, as a text.
  QString Empreinte() {
    QString t;
    TBaseXiKS& b = *S.Base;
    for (uint32_t n = 1; n < 64; ++n) {
      if (b.XiCours()->ArticleExiste(n)) {
        const TypeCours& c = b.XiCours()->Lire(n);
        t += QStringLiteral("C%1:%2:%3:%4:%5:%6;")
                 .arg(n)
                 .arg(int(c.Etat))
                 .arg(c.Place)
                 .arg(c.Duree)
                 .arg(c.DomaineCours.Valeur())
                 .arg(c.Memo);
      }
      if (b.XiDemandeReservation()->ArticleExiste(n))
        t += QStringLiteral("D%1:%2;").arg(n).arg(int(b.XiDemandeReservation()->Lire(n).EtatDemande));
      if (b.XiDisponibiliteRessource()->ArticleExiste(n)) {
        const TypeDisponibiliteRessource& d = b.XiDisponibiliteRessource()->Lire(n);
        t += QStringLiteral("I%1:%2:%3:%4:%5;")
                 .arg(n)
                 .arg(int(d.Genre))
                 .arg(d.PlaceDebut)
                 .arg(d.PlaceFin)
                 .arg(d.DomaineDisponibilite.Valeur());
      }
      if (b.XiEleve()->ArticleExiste(n)) t += QStringLiteral("E%1:%2;").arg(n).arg(b.XiEleve()->Lire(n).Email);
      // The password goes in as the hexadecimal form of its stored value, so a rewritten password
      // shows in the text without being deciphered.
      if (b.XiAuthentifiant()->ArticleExiste(n))
        t += QStringLiteral("A%1:%2;").arg(n).arg(b.XiAuthentifiant()->Lire(n).MotDePasse.EnChaineHexa());
    }
    return t;
  }
};

// Built at the first input and reused afterwards. Successful entries therefore add up in the base
// from one input to the next, and the target measures against values taken just before the call,
// not against fixed ones.
TStandFuzz& Stand() {
  static TStandFuzz* stand = new TStandFuzz;  // kept for the whole run
  return *stand;
}

}  // namespace

KS_FUZZ(ServiceDuruvOvo) {
  TStandFuzz& s = Stand();
  // A copy, not a reference: the service may write to the member during the call, and a reference
  // would then compare the context with itself.
  const TypeContexteUtilisateurConnecte avant = s.Identite->Contexte;
  const uint32_t matieres = uint32_t(s.S.Base->XiMatiere()->NombreArticles());
  const int32_t rapports = s.Abonne->Nombre;
  const QString empreinte = s.Empreinte();
  // The conversion from UTF-8 replaces invalid sequences, so bytes of any kind give a usable
  // QString. The last argument says that no files come with the entry.
  s.Service->TraiterSaisiesNet(-1, 2, 3, QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille)),
                               nullptr);
  KS_FUZZ_VERIFIER(s.Abonne->Nombre == rapports + 1 && s.Abonne->Numeros);
  KS_FUZZ_VERIFIER(s.Identite->Contexte == avant);
  KS_FUZZ_VERIFIER(s.Service->XmlDonnee()->Cryptage() == nullptr);
  const std::unique_ptr<TJSONValeur> rapport = TJSONUtilitaire::Parse(s.Abonne->Rapport);
  // The order of the tests matters: a failed parse gives no value, an empty value has no first
  // element, and key() raises on something that is not an object, so an array is caught as well.
  KS_FUZZ_VERIFIER(rapport && !rapport->empty() && rapport->begin().key() == "Reponse");
  // It is the presence of the key that counts, not its value. A cancellation sends
  // "Messages_Erreur" without this key and so falls on the side where the change may stay.
  const bool erreur = TJSONUtilitaire::GetValeur(rapport.get(), QStringLiteral("Erreur_Saisie")) != nullptr;
  const uint32_t apres = uint32_t(s.S.Base->XiMatiere()->NombreArticles());
  // With 4 subjects before the call, an error must leave 4. Without an error 4 or 5 are accepted,
  // since a successful entry may create one subject, as the generic handler does, or none.
  KS_FUZZ_VERIFIER(erreur ? apres == matieres : apres <= matieres + 1);
  // Compared for reports in error; a successful entry is free to change the courses, requests,
  // e-mails and passwords in the text.
  KS_FUZZ_VERIFIER(!erreur || s.Empreinte() == empreinte);
}

// Starting inputs for the mutations. In the course entries "genreSaisie" selects the operation, so
// the seeds vary it along with the fields that the operation reads. The last two are valid JSON
// that is no object, and text that is no JSON.
KS_FUZZ_GRAINES(ServiceDuruvOvo) {
  for (const char* texte : {
           R"({"_Signature_":{"Onglet":3},"InfosSaisie":{"Saisie":5,"Espace":1,"Utilisateur":{"G":2,"N":"1"}},"donnees":{}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":4,"Espace":1,"Utilisateur":{"G":2,"N":"1"}},"donnees":{"Lever":1}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":6,"Espace":1,"Utilisateur":{"G":2,"N":"1"}},"donnees":{"Lever":2}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":0,"Espace":1,"Utilisateur":{"G":2,"N":"1"}},"donnees":{"Lever":3}})",
           R"({"_Signature_":{"Recherche":{"G":0,"N":"1"},"GenreAffichageZOL":2},"InfosSaisie":{"Saisie":5,"Espace":0,"Utilisateur":{"G":0,"N":"1"}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Cryptage":{"Alea":"x","Cle":"00112233445566778899AABBCCDDEEFF"},"Saisie":5,"Espace":1,"Utilisateur":{"G":2,"N":"F0BD6CB95D5A"}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":5,"Espace":7,"Utilisateur":{"G":6,"N":"1"}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":8,"Espace":13,"Utilisateur":{"G":18,"N":"1"}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":0,"Espace":1,"Utilisateur":{"G":2,"N":"1"}},"donnees":{"MotDePasseAncien":"","MotDePasseNouveau":" Nouveau-456 "}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":6,"Espace":1,"Utilisateur":{"G":2,"N":"1"}},"donnees":{"Email":"a@b.fr","SMS":"06","AutoriseSMS":true}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":6,"Espace":7,"Utilisateur":{"G":6,"N":"1"}},"donnees":{"Email":"a@b.fr"}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":5,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"genreSaisie":2,"domaine":{"_T":8,"V":"[1..10]"},"cours":{"N":"1"},"memo":"m"}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":5,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"genreSaisie":1,"domaine":{"_T":8,"V":"[2..4]"},"domaineOrigine":{"_T":8,"V":"[1..10]"},"cours":{"N":"1"},"etatCours":2}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":5,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"genreSaisie":5,"domaine":{"_T":8,"V":"[1..10]"},"cours":{"N":"1"},"demande":{"N":"1"}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":5,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"genreSaisie":0,"domaine":{"_T":8,"V":"[1..3]"},"cours":{"N":"1"}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":2,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"listeDemandes":[{"N":"2","E":2},{"N":"1","E":3},{"N":"2","E":2}]}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":5,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"genreSaisie":7,"domaine":{"_T":8,"V":"[1..10]"},"cours":{"N":"1"},"domaineAffichage":{"_T":8,"V":"[1..10]"},"place":2,"duree":3}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":5,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"genreSaisie":8,"domaine":{"_T":8,"V":"[1..10]"},"matiere":{"L":"Chimie"},"listeRessources":[{"G":0,"N":"1"}],"place":44,"duree":2,"demande":{"listeSalles":[]}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":5,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"genreSaisie":4,"domaine":{"_T":8,"V":"[1..10]"},"cours":{"N":"1"},"listeAjout":[{"G":1,"N":"1"}],"listeSuppression":[{"G":0,"N":"1"}]}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":5,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"genreSaisie":6,"domaine":{"_T":8,"V":"[1..10]"},"cours":{"N":"1"},"demande":{"capacite":3,"listeSalles":[{"N":"1"}]}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":13,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"oral":{"E":1,"dureeParEleve":5,"typeRepartition":7},"cours":{"N":"1"}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":13,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"oral":{"E":2,"N":"1","publication":true}}})",
           R"({"_Signature_":{},"InfosSaisie":{"Saisie":7,"Espace":0,"Utilisateur":{"G":0,"N":"1"}},"donnees":{"domaine":{"_T":8,"V":"[1..4]"},"DispoAjout":{"_T":26,"V":"[0..2,5]"},"VoeuAjout":{"_T":26,"V":"[7]"},"DispoSupp":{"_T":26,"V":"[1]"},"VoeuSupp":{"_T":26,"V":"[]"}}})",
           "[]", "x"})
    Graines.append(QByteArray(texte));
}
