#include "core/application/InvocateursMultiples.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"

namespace ks {
namespace {

using TypeEvenementTest = TMethode<void(int)>;
using TypeEvenementTexte = TMethode<void(const QString&, int&)>;

class TAbonne {
 public:
  TAbonne(QString ANom, QStringList* AJournal) : FNom(std::move(ANom)), FJournal(AJournal) {}
  virtual ~TAbonne() = default;
  void SurEvenement(int AValeur) { *FJournal << FNom + QString::number(AValeur); }
  void SurAutreEvenement(int AValeur) { *FJournal << FNom + "+" + QString::number(AValeur); }
  void SurTexte(const QString& ATexte, int& ACompteur) const {
    *FJournal << FNom + ATexte;
    ++ACompteur;
  }

 private:
  QString FNom;
  QStringList* FJournal;
};

// The subscriber seen through a second base: its address differs from the object's.
struct TAutreBase {
  virtual ~TAutreBase() = default;
  int FRemplissage = 0;
};
class TAbonneDerive : public TAutreBase, public TAbonne {
 public:
  using TAbonne::TAbonne;
};

TEST(InvocateursMultiples, DeuxMethodesSontEgalesQuandObjetEtFonctionLeSont) {
  QStringList journal;
  TAbonne a("a", &journal), b("b", &journal);
  TAbonneDerive d("d", &journal);
  struct Cas {
    const char* Nom;
    TypeEvenementTest Gauche, Droite;
    bool Egales;
  } cas[] = {
      {"meme objet, meme fonction", Methode<&TAbonne::SurEvenement>(&a), Methode<&TAbonne::SurEvenement>(&a), true},
      {"meme objet, autre fonction", Methode<&TAbonne::SurEvenement>(&a), Methode<&TAbonne::SurAutreEvenement>(&a),
       false},
      {"autre objet, meme fonction", Methode<&TAbonne::SurEvenement>(&a), Methode<&TAbonne::SurEvenement>(&b), false},
      {"objet derive vu par sa base ou non", Methode<&TAbonne::SurEvenement>(&d),
       Methode<&TAbonne::SurEvenement>(static_cast<TAbonne*>(&d)), true},
      {"deux pointeurs vides", TypeEvenementTest(), TypeEvenementTest(), true},
      {"vide et plein", TypeEvenementTest(), Methode<&TAbonne::SurEvenement>(&a), false},
  };
  for (const Cas& c : cas) EXPECT_EQ(c.Gauche == c.Droite, c.Egales) << c.Nom;

  Methode<&TAbonne::SurEvenement>(&d)(7);
  EXPECT_EQ(journal, QStringList{"d7"}) << "the call reaches the object through its second base";
}

TEST(InvocateursMultiples, InvoquerAppelleChaqueAbonneDansLOrdreDesAjoutsAvecLesArguments) {
  QStringList journal;
  const TAbonne a("a", &journal), b("b", &journal);
  TInvocateurMethodes<TypeEvenementTexte> invocateur;
  invocateur.Ajouter(Methode<&TAbonne::SurTexte>(&b));
  invocateur.Ajouter(Methode<&TAbonne::SurTexte>(&a));
  int compteur = 0;
  invocateur.Invoquer("!", compteur);
  EXPECT_EQ(journal, (QStringList{"b!", "a!"}));
  EXPECT_EQ(compteur, 2) << "a reference argument is shared by the subscribers";
}

TEST(InvocateursMultiples, UneMethodeAbonneeDeuxFoisEstAppeleeUneFoisEtEnleverLaRetire) {
  QStringList journal;
  TAbonne a("a", &journal), b("b", &journal), c("c", &journal);
  TObjInvocateurMultiplePtrMethode<TypeEvenementTest> invocateur;
  invocateur.Abonner(Methode<&TAbonne::SurEvenement>(&a));
  invocateur.Ajouter(Methode<&TAbonne::SurEvenement>(&b));
  invocateur.Abonner(Methode<&TAbonne::SurEvenement>(&a));
  invocateur.Ajouter(TypeEvenementTest());
  EXPECT_EQ(invocateur.Nombre(), 2) << "neither a second subscription nor an empty pointer is kept";
  invocateur.Invocateur()(1);
  EXPECT_EQ(journal, (QStringList{"a1", "b1"}));

  journal.clear();
  EXPECT_TRUE(invocateur.Enlever(Methode<&TAbonne::SurEvenement>(&a)));
  EXPECT_FALSE(invocateur.Enlever(Methode<&TAbonne::SurEvenement>(&c)));
  EXPECT_FALSE(invocateur.Enlever(Methode<&TAbonne::SurAutreEvenement>(&b)));
  invocateur.Desabonner(Methode<&TAbonne::SurEvenement>(&c));
  invocateur.Invoquer(2);
  EXPECT_EQ(journal, (QStringList{"b2"}));
}

TEST(InvocateursMultiples, UnInvocateurBloqueDeuxFoisResteBloqueJusquAuSecondDeblocage) {
  QStringList journal;
  TAbonne a("a", &journal);
  TObjInvocateurMultiplePtrMethode<TypeEvenementTest> invocateur;
  invocateur.Abonner(Methode<&TAbonne::SurEvenement>(&a));
  invocateur.Bloquer();
  invocateur.Bloquer();
  invocateur.Debloquer();
  invocateur.Invoquer(1);
  EXPECT_TRUE(journal.isEmpty());
  invocateur.Debloquer();
  invocateur.Debloquer();  // one more changes nothing
  invocateur.Invoquer(2);
  EXPECT_EQ(journal, QStringList{"a2"});
  invocateur.Bloquer();
  invocateur.Invoquer(3);
  EXPECT_EQ(journal, QStringList{"a2"}) << "a surplus unblocking is not banked";
}

// Takes out another subscriber and subscribes a third while the event fires.
class TAbonneModificateur {
 public:
  TInvocateurMethodes<TypeEvenementTest>* Invocateur = nullptr;
  TypeEvenementTest AEnlever, AAjouter;
  QStringList* Journal = nullptr;
  void SurEvenement(int) {
    *Journal << "modificateur";
    Invocateur->Enlever(std::exchange(AEnlever, {}));
    Invocateur->Ajouter(std::exchange(AAjouter, {}));
  }
};

TEST(InvocateursMultiples, UnAbonneEnlevePendantLInvocationEstEncoreAppeleEtUnAjoutAttendLaSuivante) {
  QStringList journal;
  TAbonne b("b", &journal), c("c", &journal);
  TInvocateurMethodes<TypeEvenementTest> invocateur;
  TAbonneModificateur m{&invocateur, Methode<&TAbonne::SurEvenement>(&b), Methode<&TAbonne::SurEvenement>(&c),
                        &journal};
  invocateur.Ajouter(Methode<&TAbonneModificateur::SurEvenement>(&m));
  invocateur.Ajouter(Methode<&TAbonne::SurEvenement>(&b));

  invocateur.Invoquer(1);
  EXPECT_EQ(journal, (QStringList{"modificateur", "b1"}));
  EXPECT_EQ(invocateur.Nombre(), 2);
  journal.clear();
  invocateur.Invoquer(2);
  EXPECT_EQ(journal, (QStringList{"modificateur", "c2"}));
}

class TAbonneEnErreur {
 public:
  void SurEvenement(int) { throw std::runtime_error("abonné en erreur"); }
};

TEST(InvocateursMultiples, UneExceptionArreteLInvocationEtPoursuitSonChemin) {
  QStringList journal;
  TAbonne a("a", &journal), b("b", &journal);
  TAbonneEnErreur e;
  TInvocateurMethodes<TypeEvenementTest> invocateur;
  invocateur.Ajouter(Methode<&TAbonne::SurEvenement>(&a));
  invocateur.Ajouter(Methode<&TAbonneEnErreur::SurEvenement>(&e));
  invocateur.Ajouter(Methode<&TAbonne::SurEvenement>(&b));

  EXPECT_THROW(invocateur.Invoquer(1), std::runtime_error);
  EXPECT_EQ(journal, QStringList{"a1"});

  // The firing is over: the invoker works as before.
  invocateur.Enlever(Methode<&TAbonneEnErreur::SurEvenement>(&e));
  journal.clear();
  invocateur.Invoquer(2);
  EXPECT_EQ(journal, (QStringList{"a2", "b2"}));
}

TEST(InvocateursMultiples, LeGestionnaireGardeUnInvocateurParTypeDEvenement) {
  TGestionnaireInvocateursMultiples gestionnaire;
  TInvocateurMultiple* premier = nullptr;
  TInvocateurMultiple* second = nullptr;
  gestionnaire.GetInvocateurMultiple(InfoTypeEvenement<TypeEvenementTest>(), premier);
  gestionnaire.GetInvocateurMultiple(InfoTypeEvenement<TypeEvenementTest>(), second);
  ASSERT_NE(premier, nullptr);
  EXPECT_EQ(premier, second);
  EXPECT_EQ(&premier->InfoType(), &InfoTypeEvenement<TypeEvenementTest>());
  EXPECT_EQ(&gestionnaire.GetInvocateurMultiple<TypeEvenementTest>(), premier);

  TInvocateurMultiple* autre = nullptr;
  gestionnaire.GetInvocateurMultiple(InfoTypeEvenement<TypeEvenementTexte>(), autre);
  EXPECT_NE(autre, nullptr);
  EXPECT_NE(autre, premier);

  // Subscriptions stay with the kept invoker.
  QStringList journal;
  TAbonne a("a", &journal);
  gestionnaire.GetInvocateurMultiple<TypeEvenementTest>().Ajouter(Methode<&TAbonne::SurEvenement>(&a));
  gestionnaire.GetInvocateurMultiple<TypeEvenementTest>().Invoquer(3);
  EXPECT_EQ(journal, QStringList{"a3"});
}

TEST(InvocateursMultiples, UnTypeQuiNEstPasUnPointeurDeMethodeNAPasDInvocateur) {
  TGestionnaireInvocateursMultiples gestionnaire;
  struct Cas {
    const char* Nom;
    const TInfoTypeEvenement& Info;
  } cas[] = {
      {"entier", InfoTypeEvenement<int>()},
      {"methode avec resultat", InfoTypeEvenement<TMethode<int(int)>>()},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(c.Info.Genre, TypeGenreEvenement::geAutre) << c.Nom;
    std::unique_ptr<TInvocateurMultiple> cree;
    TInvocateurMultiple::Creer(c.Info, cree);
    EXPECT_EQ(cree, nullptr) << c.Nom;
    TInvocateurMultiple* invocateur = reinterpret_cast<TInvocateurMultiple*>(1);
    gestionnaire.GetInvocateurMultiple(c.Info, invocateur);
    EXPECT_EQ(invocateur, nullptr) << c.Nom << ": the out invoker is always assigned";
  }
  EXPECT_EQ(InfoTypeEvenement<TypeEvenementTest>().Genre, TypeGenreEvenement::geMethode);
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

TEST(InvocateursMultiples, LeGestionnaireCSRepondSaListeDeProxies) {
  TGestionnaireInvocateursMultiplesCS premier;
  TGestionnaireInvocateursMultiplesCS second;
  ASSERT_NE(premier.ListeProxies(), nullptr);
  EXPECT_EQ(premier.ListeProxies(), premier.ListeProxies());  // always the one it made
  EXPECT_NE(premier.ListeProxies(), second.ListeProxies());
}

// A list is known on the network by an identifier of its own, made at
// random and replaceable; holding no proxy yet, it refuses every call by
// naming the service.
TEST(InvocateursMultiples, UneListeDeProxiesAUnIdentifiantReseauEtRefuseUnServiceNonRecense) {
  TListeProxiesServicesInvocables une;
  TListeProxiesServicesInvocables autre;
  EXPECT_FALSE(une.IdentifiantReseau().EstNul());
  EXPECT_NE(une.IdentifiantReseau(), autre.IdentifiantReseau());
  constexpr TGUID serveur = TGUID::Lire("{0D9F1B2C-3A4E-4F50-8C6D-7E8F90A1B2C3}");
  autre.SetIdentifiantReseau(serveur);
  EXPECT_EQ(autre.IdentifiantReseau(), serveur);
  autre.Vider();
  EXPECT_EQ(autre.IdentifiantReseau(), serveur);

  std::vector<uint8_t> reponse{1, 2};
  try {
    une.InvoquerViaProxy(serveur, 3, reponse, {}, {7}, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Service non recensé {0D9F1B2C-3A4E-4F50-8C6D-7E8F90A1B2C3}");
  }
  EXPECT_TRUE(reponse.empty());

  TGestionnaireInvocateursMultiplesCS gestionnaire;
  TGUID identifiant;
  gestionnaire.IdentifiantReseauListeProxies(identifiant);
  EXPECT_EQ(identifiant, gestionnaire.ListeProxies()->IdentifiantReseau());
  gestionnaire.ViderListeProxies();
}

}  // namespace
}  // namespace ks
