#include "database/netbase/NetBaseTrans.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <utility>

#include <QFile>
#include <QTemporaryDir>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/diagnostics/Journaux.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "database/base/BaseXi.h"
#include "database/fichier/FichierNetBase.h"
#include "database/formats/LectureEcritureCommandes.h"
#include "database/formats/NetFormatter.h"
#include "database/testing/JournauxEssai.h"
#include "database/testing/NetBaseTransEssai.h"
#include "database/xi/ObjetTransactionnel.h"

namespace ks {
namespace net_base_trans_test {
using essai::CoteBaseTrans;
using essai::TypeEchecJournalEssai;

QByteArray OctetsDe(const TypeCommandesSerialisees& ACommandes) {
  QByteArray o;
  for (const TypeCommandeSerialisee& c : ACommandes)
    o.append(reinterpret_cast<const char*>(c.Flux.data()), qsizetype(c.Flux.size()));
  return o;
}

// The commands held in AOctets, read without being applied: their short
// class description ("MA 2" for an elementary command of action 2, "SB 2"
// for a batch of two, "MP", "NO").
QStringList Commandes(CoteBaseTrans& ACote, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> binaire = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  Detenu<TNetFormatter> lecteur = ACote.base->ListeNetFormatterClass()->ClasseCourante()->CreerSurFormateur(binaire.get());
  lecteur->SetContexteSerialisation(ACote.base->ContexteSerialisation());
  binaire->SetContexteSerialisation(ACote.base->ContexteSerialisation());
  QStringList resultat;
  while (lecteur->CommandeSuit()) {
    Ptr<TCommandeModification> commande;
    Ptr<IResultat> erreur;
    lecteur->LireCommande(commande, erreur);
    if (!commande) break;
    if (auto* ma = dynamic_cast<TCommandeModificationArticleElementaire*>(commande.get()))
      resultat << QStringLiteral("MA %1").arg(int(ma->Action()));
    else if (auto* sb = dynamic_cast<TCommandeSuppressionArticlesBatch*>(commande.get()))
      resultat << QStringLiteral("SB %1").arg(sb->Numeros().size());
    else if (dynamic_cast<TCommandeModificationParametreBase*>(commande.get()))
      resultat << QStringLiteral("MP");
    else
      resultat << commande->ClassName();
  }
  return resultat;
}

// Installs the test journals for the time of a test.
struct JournauxInstalles {
  Ptr<essai::TJournauxEssai> journaux = Nouveau<essai::TJournauxEssai>();
  JournauxInstalles() {
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                       static_cast<IJournauxEvenements*>(journaux.get()));
  }
  ~JournauxInstalles() { TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID); }
};

// A real base file object whose flushes can be refused: the one numbered
// Refus (0 the next; a commit asks one, of its commit file) fails once.
class TFichierFlushRefuse : public TFichierNetBase {
  KS_CLASSE(TFichierFlushRefuse, TFichierNetBase)
 public:
  using TFichierNetBase::TFichierNetBase;
  int Refus = -1;

 protected:
  bool SynchroniserFichier(TFileStream& AFichier) override {
    if (Refus >= 0 && Refus-- == 0) return false;
    return TFichierNetBase::SynchroniserFichier(AFichier);
  }
};

}  // namespace net_base_trans_test

using essai::CoteBaseTrans;
using essai::TypeEchecJournalEssai;
using net_base_trans_test::Commandes;
using net_base_trans_test::JournauxInstalles;
using net_base_trans_test::OctetsDe;

// Nested transactions committed innermost first: one append of every
// command, in the order of the changes, flushed before the outermost commit
// returns; the notifier hears it once; another base replaying the file
// reaches the same rooms.
TEST(NetBaseTrans, DesTransactionsImbriqueesDonnentUnSeulAjoutDansLOrdreDesChangements) {
  CoteBaseTrans serveur;
  Ptr<ITransactionBase> t1 = serveur.Transaction();
  serveur.Ajouter(QStringLiteral("A"), 10);
  Ptr<ITransactionBase> t2 = serveur.Transaction();
  serveur.Ajouter(QStringLiteral("B"), 20);
  Ptr<ITransactionBase> t3 = serveur.Transaction();
  serveur.Ajouter(QStringLiteral("C"), 30);
  t3->Commit();
  t2->Commit();
  EXPECT_TRUE(serveur.fichier->Appels.isEmpty());
  EXPECT_TRUE(serveur.notifiant->Appels.empty());
  t1->Commit();

  EXPECT_EQ(serveur.fichier->Appels, (QStringList{"Ecrire 3", "Forcer"}));
  EXPECT_TRUE(serveur.fichier->EnAttente.isEmpty());
  EXPECT_EQ(Commandes(serveur, serveur.fichier->Disque), (QStringList{"MA 0", "MA 0", "MA 0"}));
  ASSERT_EQ(serveur.notifiant->Appels.size(), 1u);
  EXPECT_EQ(OctetsDe(serveur.notifiant->Appels[0]), serveur.fichier->Disque);
  EXPECT_FALSE(serveur.base->TransactionEnCours());

  CoteBaseTrans client;
  EXPECT_FALSE(client.Rejouer(serveur.fichier->Disque));
  EXPECT_EQ(client.Noms(), (QStringList{"A:10", "B:20", "C:30"}));
}

// A rollback drops the commands of its level, and only those.
TEST(NetBaseTrans, UnRollbackInterieurNeJournaliseQueLesChangementsExterieurs) {
  CoteBaseTrans serveur;
  Ptr<ITransactionBase> t1 = serveur.Transaction();
  serveur.Ajouter(QStringLiteral("Gardée"), 1);
  Ptr<ITransactionBase> t2 = serveur.Transaction();
  serveur.Ajouter(QStringLiteral("Annulée"), 2);
  t2->Rollback();
  t1->Commit();
  CoteBaseTrans client;
  client.Rejouer(serveur.fichier->Disque);
  EXPECT_EQ(client.Noms(), QStringList{"Gardée:1"});
  EXPECT_EQ(serveur.Noms(), QStringList{"Gardée:1"});

  Ptr<ITransactionBase> t3 = serveur.Transaction();
  serveur.Ajouter(QStringLiteral("Jamais"), 3);
  t3->Rollback();
  EXPECT_EQ(serveur.fichier->Appels, (QStringList{"Ecrire 1", "Forcer"}));
  EXPECT_EQ(serveur.notifiant->Appels.size(), 1u);
}

// When changes produce commands: a table of the base's situations.
TEST(NetBaseTrans, LesChangementsNeProduisentDeCommandeQueSurUneBaseChargeeAuRepos) {
  struct TModeCommitSansCommandes : TObjetInterfacable, virtual IModeCommit {
    KS_CLASSE(TModeCommitSansCommandes, TObjetInterfacable)
    KS_INTERFACES(IModeCommit)
    TModeCommitSansCommandes() : TObjetInterfacable(true) {}
    bool ModeCommitSansCommandes() override { return true; }
  };
  struct Cas {
    const char* nom;
    void (*preparer)(CoteBaseTrans&);
    bool commande;
  };
  const Cas cas[] = {
      {"au repos", [](CoteBaseTrans&) {}, true},
      {"en lecture", [](CoteBaseTrans& c) { c.base->ActiverEtat(EtatNetBaseLecture); }, false},
      {"en écriture", [](CoteBaseTrans& c) { c.base->ActiverEtat(EtatNetBaseEcriture); }, false},
      {"non chargée", [](CoteBaseTrans& c) { c.base->DesactiverEtat(EtatNetBaseChargee); }, false},
      {"premier interrupteur coupé", [](CoteBaseTrans& c) { c.base->SetServeurActif(false); }, false},
      {"second interrupteur coupé", [](CoteBaseTrans& c) { c.base->SetEnregistrementCommandes(false); }, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    CoteBaseTrans cote;
    c.preparer(cote);
    Ptr<ITransactionBase> t = cote.Transaction();
    cote.Ajouter(QStringLiteral("A"), 1);
    t->Commit();
    EXPECT_EQ(!cote.fichier->Disque.isEmpty(), c.commande);
    EXPECT_EQ(cote.notifiant->Appels.size(), c.commande ? 1u : 0u);
    EXPECT_EQ(cote.Noms(), QStringList{"A:1"});
  }
  {
    SCOPED_TRACE("mode de commit sans commandes");
    auto mode = Nouveau<TModeCommitSansCommandes>();
    TSingletonDictionnaireExtensions::AjouterExtension(IModeCommit::IID, static_cast<IModeCommit*>(mode.get()));
    struct TRetirer {
      ~TRetirer() { TSingletonDictionnaireExtensions::SupprimerExtension(IModeCommit::IID); }
    } retirer;
    CoteBaseTrans cote;
    EXPECT_FALSE(cote.base->CommandesActives());
  }
}

// With the second switch off nothing is recorded unless forced; a forced
// "MP" is written (even from inside a transaction) but not broadcast.
TEST(NetBaseTrans, UneCommandeForceeEstEcriteSansEtreDiffusee) {
  CoteBaseTrans serveur;
  serveur.base->SetEnregistrementCommandes(false);
  serveur.base->EnregistrerModificationParametres(QStringLiteral("PROPRIETES"), 2, {}, false);
  EXPECT_TRUE(serveur.fichier->Appels.isEmpty());

  serveur.baseXi->Parametres->SetDelai(45);
  Ptr<ITransactionBase> t = serveur.Transaction();
  const Ptr<ICustomParametre> parametres[] = {TParametreInteger::Creer(50, QStringLiteral("ADelai"))};
  serveur.base->EnregistrerModificationParametres(QStringLiteral("PROPRIETES"), 2, parametres, true);
  t->Commit();
  EXPECT_EQ(Commandes(serveur, serveur.fichier->Disque), QStringList{"MP"});
  EXPECT_TRUE(serveur.notifiant->Appels.empty());

  CoteBaseTrans client;
  EXPECT_FALSE(client.Rejouer(serveur.fichier->Disque));
  EXPECT_EQ(client.baseXi->Parametres->Delai(), 50);
}

// A setter of a bound set goes the whole way: set, companion, base, "MP", journal.
TEST(NetBaseTrans, UnParametreModifieSousTransactionEstJournalise) {
  CoteBaseTrans serveur;
  Ptr<ITransactionBase> t = serveur.Transaction();
  serveur.baseXi->Parametres->SetNomSite(QStringLiteral("Annexe"));
  t->Commit();
  EXPECT_EQ(Commandes(serveur, serveur.fichier->Disque), QStringList{"MP"});
  CoteBaseTrans client;
  EXPECT_FALSE(client.Rejouer(serveur.fichier->Disque));
  EXPECT_EQ(client.baseXi->Parametres->NomSite(), QStringLiteral("Annexe"));
}

TEST(NetBaseTrans, UneSuppressionDonneUnMAEtPlusieursUnSB) {
  CoteBaseTrans serveur;
  const uint32_t a = serveur.Ajouter(QStringLiteral("A"), 1);
  const uint32_t b = serveur.Ajouter(QStringLiteral("B"), 2);
  const uint32_t c = serveur.Ajouter(QStringLiteral("C"), 3);
  CoteBaseTrans client;
  client.Rejouer(serveur.fichier->Disque);
  serveur.fichier->Disque.clear();

  Ptr<ITransactionBase> t = serveur.Transaction();
  serveur.Salles().Supprimer(a);
  serveur.Salles().SupprimerBatch({b, c});
  t->Commit();
  // Read where the records still exist (a batch keeps only the idents it finds).
  EXPECT_EQ(Commandes(client, serveur.fichier->Disque), (QStringList{"MA 2", "SB 2"}));
  EXPECT_FALSE(client.Rejouer(serveur.fichier->Disque));
  EXPECT_TRUE(client.Noms().isEmpty());
}

// The commands journalled are, byte for byte, those of a command object
// made at each change: the record as that change left it (a record created,
// then changed twice at two levels, gives three snapshots, the last one
// shorter than the first), before a deletion the record as it was, at any
// level, outside a transaction at once; the notifier hears the same bytes.
TEST(NetBaseTrans, LesCommandesJournaliseesSontCellesDeLObjetCommandeAuMomentDuChangement) {
  CoteBaseTrans serveur;
  QByteArray attendu;
  const auto commandeDe = [&](uint32_t ANumero, TypeActionNetXi AAction) {
    const Ptr<TCommandeModificationArticleElementaire> commande =
        Nouveau<TCommandeModificationArticleElementaire>(&serveur.Salles(), ANumero, AAction);
    TypeCommandeSerialisee octets;
    serveur.base->LectureEcritureCommandes()->SerialiserCommande(commande.get(), octets);
    attendu.append(reinterpret_cast<const char*>(octets.Flux.data()), qsizetype(octets.Flux.size()));
  };
  const auto modifier = [&](uint32_t ANumero, const QString& ANom, int32_t ACapacite) {
    essai::TypeSalle s{};
    serveur.baseXi->Salles->TryLireArticle(ANumero, &s);
    s.Nom = ANom;
    s.Capacite = ACapacite;
    serveur.Salles().Modifier(ANumero, &s);
    commandeDe(ANumero, TypeActionNetXi::Modification);
  };

  const uint32_t avant = serveur.Ajouter(QStringLiteral("Hors transaction"), 1);
  commandeDe(avant, TypeActionNetXi::Creation);
  EXPECT_EQ(serveur.fichier->Disque, attendu);

  Ptr<ITransactionBase> t1 = serveur.Transaction();
  const uint32_t a = serveur.Ajouter(QStringLiteral("Salle au nom assez long"), 10);
  commandeDe(a, TypeActionNetXi::Creation);
  modifier(a, QStringLiteral("Bé"), 11);
  Ptr<ITransactionBase> t2 = serveur.Transaction();
  modifier(a, QStringLiteral("C"), 12);
  const uint32_t b = serveur.Ajouter(QString(), 0);
  commandeDe(b, TypeActionNetXi::Creation);
  t2->Commit();
  commandeDe(avant, TypeActionNetXi::Suppression);
  serveur.Salles().Supprimer(avant);
  t1->Commit();

  EXPECT_EQ(serveur.fichier->Disque.toHex(' '), attendu.toHex(' '));
  ASSERT_EQ(serveur.notifiant->Appels.size(), 2u);
  EXPECT_EQ(OctetsDe(serveur.notifiant->Appels[0]) + OctetsDe(serveur.notifiant->Appels[1]), attendu);
  CoteBaseTrans client;
  EXPECT_FALSE(client.Rejouer(serveur.fichier->Disque));
  EXPECT_EQ(client.Noms(), (QStringList{"C:12", ":0"}));
}

// The failure paths of the journal, with a file whose appends and flushes fail.
TEST(NetBaseTrans, UnEchecDuFichierSuiviDUneReouvertureEcritEtNotifieUneFois) {
  struct Cas {
    const char* nom;
    int echecsAjout;
    int echecsFlush;
    bool forcee;  // the second switch off, the command forced
  };
  const Cas cas[] = {
      {"ajout refusé une fois", 1, 0, false},
      {"flush refusé une fois", 0, 1, false},
      {"commande forcée, ajout refusé une fois", 1, 0, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    JournauxInstalles journaux;
    CoteBaseTrans serveur;
    serveur.fichier->EchecsAjout = c.echecsAjout;
    serveur.fichier->EchecsFlush = c.echecsFlush;
    Ptr<ITransactionBase> t = serveur.Transaction();
    if (c.forcee) {
      serveur.base->SetEnregistrementCommandes(false);
      const Ptr<ICustomParametre> parametres[] = {TParametreInteger::Creer(7, QStringLiteral("ADelai"))};
      serveur.base->EnregistrerModificationParametres(QStringLiteral("PROPRIETES"), 2, parametres, true);
    } else {
      serveur.Ajouter(QStringLiteral("A"), 1);
    }
    t->Commit();
    // The retry kept the force flag: the forced command is on disk too.
    EXPECT_EQ(Commandes(serveur, serveur.fichier->Disque), QStringList{c.forcee ? "MP" : "MA 0"});
    EXPECT_TRUE(serveur.fichier->Appels.contains(QStringLiteral("Reouvrir 1")));
    EXPECT_EQ(serveur.notifiant->Appels.size(), c.forcee ? 0u : 1u);
    ASSERT_EQ(journaux.journaux->Evenements.size(), 1);
    EXPECT_TRUE(journaux.journaux->Evenements[0].startsWith(
        QStringLiteral("Base | Anomalie | Erreur écriture article mode client/serveur | ")));
    if (!c.forcee) {
      EXPECT_EQ(serveur.Noms(), QStringList{"A:1"});
    }
  }
}

// A commit that cannot be journalled is not kept: the in-memory changes are
// rolled back, the server is asked to stop, nobody is notified.
TEST(NetBaseTrans, UnCommitQuiNePeutEtreJournaliseEstAnnuleEnMemoire) {
  struct Cas {
    const char* nom;
    TypeEchecJournalEssai echec;
    int echecsAjout;
    bool reouvrable;
    const char* message;
    int evenements;
  };
  const Cas cas[] = {
      {"commande refusée", TypeEchecJournalEssai::Commande, 1, true, "EExceptionEcritureCommande", 0},
      {"exception inattendue", TypeEchecJournalEssai::Autre, 1, true, "Exception inattendue sur CommitCommandes", 0},
      {"second essai refusé", TypeEchecJournalEssai::Fichier, 2, true, "TentativeReconnexion en échec", 2},
      {"réouverture refusée", TypeEchecJournalEssai::Fichier, 1, false, "TentativeReconnexion en échec", 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    JournauxInstalles journaux;
    CoteBaseTrans serveur;
    serveur.Ajouter(QStringLiteral("Avant"), 1);
    serveur.notifiant->Appels.clear();
    const QByteArray disque = serveur.fichier->Disque;
    serveur.fichier->Echec = c.echec;
    serveur.fichier->EchecsAjout = c.echecsAjout;
    serveur.fichier->Reouvrable = c.reouvrable;

    Ptr<ITransactionBase> t = serveur.Transaction();
    serveur.Ajouter(QStringLiteral("Perdue"), 2);
    try {
      t->Commit();
      ADD_FAILURE() << "le commit a réussi";
    } catch (const EExceptionArretServeurNecessaire& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(serveur.Noms(), QStringList{"Avant:1"});
    EXPECT_EQ(serveur.fichier->Disque, disque);
    EXPECT_TRUE(serveur.notifiant->Appels.empty());
    EXPECT_FALSE(serveur.base->TransactionEnCours());
    EXPECT_EQ(journaux.journaux->Evenements.size(), c.evenements);
  }
}

// Without a reopening allowed, the file's exception passes after its event.
TEST(NetBaseTrans, SansReconnexionLExceptionDuFichierPasse) {
  JournauxInstalles journaux;
  CoteBaseTrans serveur;
  serveur.fichier->EchecsAjout = 1;
  TypeCommandesSerialisees commandes(1);
  commandes[0].Flux = {1, 2, 3};
  commandes[0].Actions = ActionsCommandeToutes;
  EXPECT_THROW(serveur.base->CommitCommandes(commandes, false, false), EExceptionEcritureFichier);
  EXPECT_EQ(journaux.journaux->Evenements.size(), 1);
  EXPECT_TRUE(serveur.notifiant->Appels.empty());
  EXPECT_FALSE(serveur.fichier->Appels.contains(QStringLiteral("Reouvrir 1")));
  // Nothing to commit: nothing written, nobody told.
  serveur.base->CommitCommandes({}, true, true);
  EXPECT_EQ(serveur.fichier->Appels.size(), 1);
}

// On a client the in-memory base works through other services than the
// base's own: every transaction is a simulation and never journals; while it
// is open the in-memory base works through the base's local services.
TEST(NetBaseTrans, UneTransactionCoteClientEstToujoursUneSimulation) {
  CoteBaseTrans client;
  client.base->SetProxiesLocaux(std::make_unique<TListeProxiesServicesInvocables>());
  client.base->SetProxiesDistants(std::make_unique<TListeProxiesServicesInvocables>());
  TListeProxiesServicesInvocables* locaux = client.base->ProxiesLocaux();
  TListeProxiesServicesInvocables* distants = client.base->ProxiesEnCours();
  ASSERT_NE(locaux, distants);
  EXPECT_EQ(client.baseXi->ListeProxies(), distants);
  {
    Ptr<ITransactionBase> t = client.Transaction();
    EXPECT_TRUE(t->EstSimulation());
    EXPECT_EQ(client.base->NombreSimulations(), 1);
    EXPECT_EQ(client.baseXi->ListeProxies(), locaux);
    EXPECT_TRUE(client.base->TousDroits());
    EXPECT_FALSE(client.base->CommandesActives());
    client.Ajouter(QStringLiteral("A"), 1);
    t->Commit();
  }
  EXPECT_EQ(client.base->NombreSimulations(), 0);
  EXPECT_EQ(client.baseXi->ListeProxies(), distants);
  EXPECT_TRUE(client.fichier->Appels.isEmpty());
  EXPECT_TRUE(client.notifiant->Appels.empty());
  // The server's own base (local services only) journals as usual.
  client.base->SetProxiesDistants(nullptr);
  EXPECT_EQ(client.baseXi->ListeProxies(), locaux);
  {
    Ptr<ITransactionBase> t = client.Transaction();
    EXPECT_FALSE(t->EstSimulation());
    t->Rollback();
  }
  // An in-memory base with no proxy list at all does not work through the
  // base's own services either: a simulation.
  TSetupBaseXi::SetListeProxies(*client.baseXi, nullptr);
  {
    Ptr<ITransactionBase> t = client.Transaction();
    EXPECT_TRUE(t->EstSimulation());
    t->Rollback();
  }
}

// The base is the transaction manager of its in-memory base and of its sets;
// a flush rolls back what is open; the base's end leaves nothing bound.
TEST(NetBaseTrans, LaBaseGereLesTransactionsDeSaBaseEnMemoire) {
  auto cote = std::make_unique<CoteBaseTrans>();
  EXPECT_EQ(cote->baseXi->TransactionBase(), static_cast<IBaseTrans*>(cote->base.get()));
  EXPECT_EQ(cote->baseXi->Parametres->TransactionBase(), static_cast<IBaseTrans*>(cote->base.get()));
  Ptr<ITransactionBase> t;
  cote->baseXi->DebuterTransaction(false, t);
  ASSERT_TRUE(Supports<ITransactionNetBase>(t));
  cote->Ajouter(QStringLiteral("A"), 1);
  cote->base->ViderTampons();
  EXPECT_FALSE(cote->base->TransactionEnCours());
  EXPECT_TRUE(cote->Noms().isEmpty());
  EXPECT_TRUE(cote->fichier->Appels.isEmpty());

  Ptr<ITransactionBase> ouverte = cote->Transaction();
  cote->Ajouter(QStringLiteral("B"), 2);
  essai::TBaseEssai* baseXi = cote->baseXi.get();
  cote->base.reset();
  EXPECT_EQ(baseXi->TransactionBase(), nullptr);
  EXPECT_EQ(baseXi->NombreTables() > 0 ? baseXi->Salles->NombreArticles() : -1, 0);
}

// The base's own transactions set and read its current one themselves: each
// end makes the parent current again, an end whose extra raises too; a
// forgotten end rolls the inner levels back, innermost first, and raises; a
// listener hears every level begin and end, the same invoker serving both.
TEST(NetBaseTrans, SesTransactionsRendentLaMainAuParentEtSontEntendues) {
  struct TEcoute {
    QStringList Avis;
    void Evenement(ITransactionBase* ATrans, TypeEvenementTransaction AEvenement) {
      static const char* const noms[] = {"Debut", "Commit", "Rollback"};
      Avis.append(QStringLiteral("%1 %2").arg(noms[int(AEvenement)]).arg(ATrans->GetNiveau()));
    }
  } ecoute;
  class TInfoQuiLeve : public TInfosTransactionSupplementaire {
   public:
    TInfoQuiLeve() : TInfosTransactionSupplementaire(QStringLiteral("lève")) {}
    void Commit() override { throw Exception(QStringLiteral("commit")); }
    void Rollback(bool) override { throw Exception(QStringLiteral("rollback")); }
  };
  CoteBaseTrans cote;
  cote.baseXi->GestionnaireInvocateurs()->GetInvocateurMultiple<TEvenementTransaction>().Ajouter(
      Methode<&TEcoute::Evenement>(&ecoute));
  const auto courante = [&] {
    Ptr<ITransactionBase> t;
    cote.base->GetTransactionCourante(t);
    return t;
  };
  const auto parente = [](const Ptr<ITransactionBase>& ATrans) {
    Ptr<ITransactionBase> t;
    ATrans->GetTransactionParente(t);
    return t;
  };

  Ptr<ITransactionBase> t0 = cote.Transaction();
  cote.Ajouter(QStringLiteral("A"), 1);
  for (const bool commit : {true, false}) {
    Ptr<ITransactionBase> t1 = cote.Transaction();
    EXPECT_EQ(courante(), t1);
    EXPECT_EQ(parente(t1), t0);
    cote.Ajouter(commit ? QStringLiteral("B") : QStringLiteral("C"), 2);
    commit ? t1->Commit() : t1->Rollback();
    EXPECT_EQ(courante(), t0);
  }
  for (const bool commit : {true, false}) {
    Ptr<ITransactionBase> t1 = cote.Transaction();
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
    infos.push_back(std::make_unique<TInfoQuiLeve>());
    t1->AjouterInfosSupplementaires(std::move(infos));
    EXPECT_THROW(commit ? t1->Commit() : t1->Rollback(), Exception);
    EXPECT_EQ(courante(), t0);
  }
  Ptr<ITransactionBase> t1 = cote.Transaction();
  cote.Ajouter(QStringLiteral("D"), 3);
  Ptr<ITransactionBase> t2 = cote.Transaction();
  cote.Ajouter(QStringLiteral("E"), 4);
  try {
    t1->Commit();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("GestionOubliFinTransaction"));
  }
  EXPECT_EQ(courante(), t0);
  EXPECT_THROW(t2->Commit(), Exception);
  EXPECT_EQ(courante(), t0);
  t0->Commit();
  EXPECT_EQ(courante(), nullptr);
  EXPECT_EQ(cote.Noms(), (QStringList{"A:1", "B:2"}));
  EXPECT_EQ(ecoute.Avis, (QStringList{"Debut 0", "Debut 1", "Commit 1", "Debut 1", "Rollback 1", "Debut 1",
                                      "Commit 1", "Debut 1", "Rollback 1", "Debut 1", "Debut 2", "Rollback 2",
                                      "Rollback 1", "Commit 0"}));
}

// A received command is applied to the table; one that is no table
// command, or whose record cannot be applied, is answered as an error.
// The notices of the base's transactions go through the invoker of the
// in-memory base attached when they happen: another base attached hears the
// next transaction, the previous one no more; attached again, it hears it.
TEST(NetBaseTrans, LesAvisSuiventLaBaseEnMemoireAttachee) {
  struct TEcoute {
    int32_t Avis = 0;
    void Evenement(ITransactionBase*, TypeEvenementTransaction) { ++Avis; }
  } ecouteA, ecouteB;
  CoteBaseTrans cote;
  std::unique_ptr<essai::TBaseEssai> autre = NouvelleBaseXi<essai::TBaseEssai>();
  cote.baseXi->GestionnaireInvocateurs()->GetInvocateurMultiple<TEvenementTransaction>().Ajouter(
      Methode<&TEcoute::Evenement>(&ecouteA));
  autre->GestionnaireInvocateurs()->GetInvocateurMultiple<TEvenementTransaction>().Ajouter(
      Methode<&TEcoute::Evenement>(&ecouteB));
  const auto transaction = [&](TBaseXi& ABase) {
    Ptr<ITransactionBase> t;
    ABase.DebuterTransaction(false, t);
    t->Commit();
  };
  transaction(*cote.baseXi);
  EXPECT_EQ(ecouteA.Avis, 2);
  cote.base->AttacherBaseXi(autre.get());
  transaction(*autre);
  EXPECT_EQ(ecouteA.Avis, 2);
  EXPECT_EQ(ecouteB.Avis, 2);
  cote.base->AttacherBaseXi(cote.baseXi.get());
  transaction(*cote.baseXi);
  EXPECT_EQ(ecouteA.Avis, 4);
  EXPECT_EQ(ecouteB.Avis, 2);
}

TEST(NetBaseTrans, UneCommandeRecueEstAppliqueeOuRepondueEnErreur) {
  CoteBaseTrans serveur;
  const uint32_t numero = serveur.Ajouter(QStringLiteral("A"), 1);
  CoteBaseTrans client;
  auto creation = Nouveau<TCommandeModificationArticleElementaire>(&serveur.Salles(), numero,
                                                                   TypeActionNetXi::Creation);
  Ptr<IResultat> erreur;
  client.Salles().AppliquerCommande(creation.get(), erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(client.Noms(), QStringList{"A:1"});
  auto notification = Nouveau<TCommandeNotification>(serveur.base->Notifications, TByteDynArray{}, 1, TGUID{});
  client.Salles().AppliquerCommande(notification.get(), erreur);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), QStringLiteral("La commande TCommandeNotification ne modifie pas d'article"));
  EXPECT_EQ(client.Noms(), QStringList{"A:1"});
}

// The stored table publishes its changes on the in-memory base's publisher.
TEST(NetBaseTrans, LaTableStockeePublieAvantEtApresChaqueChangement) {
  CoteBaseTrans cote;
  essai::TEcouteurEssai ecouteur;
  TPublisherBaseXi* publisher = cote.baseXi->Publisher();
  ASSERT_TRUE(publisher->AbonnerTable(cote.baseXi->Salles, TypeOperation::cNotifGenerique, 0, ecouteur.Callback()));
  const uint32_t a = cote.Ajouter(QStringLiteral("A"), 1);
  const uint32_t b = cote.Ajouter(QStringLiteral("B"), 1);
  essai::TypeSalle s{0, QStringLiteral("A2"), 5};
  cote.baseXi->Salles->TryLireArticle(a, &s);
  s.Capacite = 5;
  cote.Salles().Modifier(a, &s);
  cote.Salles().Supprimer(a);
  cote.Salles().SupprimerBatch({b});
  publisher->DesabonnerTable(cote.baseXi->Salles, TypeOperation::cNotifGenerique, 0, ecouteur.Callback());
  QStringList operations;
  for (const QString& chemin : ecouteur.Recus) operations << chemin.section('/', 0, 0);
  EXPECT_EQ(operations, (QStringList{"AvantCreation", "ApresCreation", "AvantCreation", "ApresCreation",
                                     "AvantModification", "ApresModification", "AvantSuppression",
                                     "ApresSuppression", "AvantSuppressionBatch"}));
}

// A server killed (SIGKILL) while it commits: every commit it reported
// (Commit returned) is in its base file, read back by a new base.
TEST(NetBaseTrans, ApresUnSIGKILLChaqueCommitAnnonceEstDansLeFichier) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Serveur.kal"));
  {
    essai::CoteTransDisque initiale(chemin);
    Ptr<IResultat> erreur;
    initiale.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
    initiale.fichier->Ecrire(nullptr, nullptr, erreur);
    ASSERT_FALSE(erreur);
  }
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    // The server: commits one room at a time and reports each commit that returned.
    ::close(tube[0]);
    try {
      essai::CoteTransDisque serveur(chemin);
      Ptr<IResultat> erreur;
      serveur.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false, erreur);
      if (erreur) ::_exit(1);
      serveur.Charger();
      for (uint32_t i = 0;; ++i) {
        serveur.Commit(QStringLiteral("R%1").arg(i));
        if (::write(tube[1], &i, sizeof i) != sizeof i) ::_exit(2);
      }
    } catch (...) {
      // The forked server never returns into the test program: whatever it raised, it stops.
      ::_exit(3);
    }
  }
  ::close(tube[1]);
  uint32_t dernier = 0;
  int annonces = 0;
  while (annonces < 40 && ::read(tube[0], &dernier, sizeof dernier) == sizeof dernier) ++annonces;
  ::kill(enfant, SIGKILL);
  // What the server reported before it died counts too.
  for (uint32_t suivant = 0; ::read(tube[0], &suivant, sizeof suivant) == sizeof suivant; ++annonces) dernier = suivant;
  ::close(tube[0]);
  int statut = 0;
  ::waitpid(enfant, &statut, 0);
  ASSERT_TRUE(WIFSIGNALED(statut)) << "le serveur s'est arrêté seul";
  ASSERT_GE(annonces, 40);

  essai::CoteTransDisque relue(chemin);
  Ptr<IResultat> erreur;
  relue.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false, erreur);
  ASSERT_FALSE(erreur);
  relue.fichier->Lire(nullptr, nullptr, erreur);
  EXPECT_FALSE(erreur) << erreur->GetMessage().toStdString();
  const QStringList noms = relue.Noms();
  // Each reported room, in order; at most one more (committed, not yet reported).
  ASSERT_GE(noms.size(), qsizetype(dernier) + 1);
  EXPECT_LE(noms.size(), qsizetype(dernier) + 2);
  for (uint32_t i = 0; i <= dernier; ++i) EXPECT_EQ(noms[qsizetype(i)], QStringLiteral("R%1").arg(i));
}

// A record's command written directly gives the bytes of the formatter's
// object writing: the same commits, once each way, leave the same base file
// and the same commit file. The commits mix the command classes (records
// created, changed and deleted one by one between two batch deletions, a
// change outside any transaction) and names of every width, with a lone
// surrogate among them (written the formatter's way).
TEST(NetBaseTrans, LesCommandesDArticlesEcritesDirectementDonnentLesMemesFichiers) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  struct TEcrit {
    QByteArray Base;
    QByteArray Commits;
    int64_t Directes = 0;
  };
  const auto ecrire = [&](const QString& ANom, bool ADirecte) {
    TEcrit ecrit;
    const QString chemin = dossier.filePath(ANom);
    {
      essai::CoteTransDisque cote(chemin);
      Ptr<IResultat> erreur;
      cote.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
      cote.fichier->Ecrire(nullptr, nullptr, erreur);
      EXPECT_FALSE(erreur);
      cote.Charger();
      TLectureEcritureCommandesModifications* ecrivain = cote.base->LectureEcritureCommandes();
      ecrivain->SetEcritureDirecte(ADirecte);
      auto& salles = *static_cast<TNetXi*>(cote.base->GetNetDonneeParNom(QStringLiteral("SALLES")));
      const auto creer = [&](const QString& ANomSalle, int32_t ACapacite) {
        essai::TypeSalle s{0, ANomSalle, ACapacite};
        return salles.Creer(&s);
      };
      cote.Commit(QStringLiteral("Salle"), 3);
      const uint32_t dehors = creer(QStringLiteral("Hors transaction"), 7);
      Ptr<ITransactionBase> t;
      cote.base->CreerTransaction(false, t);
      const QString noms[] = {QString(),
                              QStringLiteral("Bé"),
                              QStringLiteral("日本語"),
                              QStringLiteral("😀 ok"),
                              QString(300, QChar(0xE9)),
                              QString(QChar(0xD800)) + QStringLiteral("x")};
      std::vector<uint32_t> numeros;
      for (int i = 0; i < 6; ++i) numeros.push_back(creer(noms[i], i % 2 ? INT32_MIN + i : INT32_MAX - i));
      salles.SupprimerBatch({numeros[0], numeros[1]});
      essai::TypeSalle s{};
      cote.baseXi->Salles->TryLireArticle(numeros[2], &s);
      s.Nom = QStringLiteral("Modifiée");
      s.Capacite = -1;
      salles.Modifier(numeros[2], &s);
      salles.Supprimer(numeros[3]);
      salles.SupprimerBatch({numeros[4], dehors});
      creer(QStringLiteral("Après"), 0);
      t->Commit();
      cote.Commit(QStringLiteral("Fin"), 2);
      ecrit.Directes = ecrivain->NombreEcrituresDirectes();
    }
    QFile base(chemin);
    QFile commits(TFichierNetBase::NomFichierCommits(chemin));
    EXPECT_TRUE(base.open(QIODevice::ReadOnly));
    EXPECT_TRUE(commits.open(QIODevice::ReadOnly));
    ecrit.Base = base.readAll();
    ecrit.Commits = commits.readAll();
    return ecrit;
  };
  const TEcrit objet = ecrire(QStringLiteral("Objet.kal"), false);
  const TEcrit directe = ecrire(QStringLiteral("Directe.kal"), true);
  EXPECT_EQ(objet.Directes, 0);
  // Every record's change one by one; the batches go through the formatter.
  EXPECT_EQ(directe.Directes, 3 + 1 + 6 + 1 + 1 + 1 + 2);
  ASSERT_FALSE(objet.Base.isEmpty());
  EXPECT_EQ(directe.Base.toHex(' '), objet.Base.toHex(' '));
  // Each head draws its own random number, which every record's check carries on.
  const auto sansAlea = [](QByteArray AOctets) {
    const auto masquer = [&](qsizetype APosition) { AOctets.replace(APosition, 4, QByteArray(4, '\0')); };
    if (AOctets.size() < 28) return AOctets;
    masquer(20);
    masquer(24);
    for (qsizetype p = 28; p + 24 <= AOctets.size();) {
      int64_t debut = 0, fin = 0;
      std::memcpy(&debut, AOctets.constData() + p, 8);
      std::memcpy(&fin, AOctets.constData() + p + 8, 8);
      masquer(p + 20);
      if (fin <= debut) break;
      p += 24 + qsizetype(fin - debut);
    }
    return AOctets;
  };
  ASSERT_GT(objet.Commits.size(), 28);
  EXPECT_EQ(sansAlea(directe.Commits).toHex(' '), sansAlea(objet.Commits).toHex(' '));

  essai::CoteTransDisque relue(dossier.filePath(QStringLiteral("Directe.kal")));
  Ptr<IResultat> erreur;
  relue.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false, erreur);
  relue.fichier->Lire(nullptr, nullptr, erreur);
  EXPECT_FALSE(erreur);
  QStringList lus = relue.Noms();
  ASSERT_EQ(lus.size(), 8);
  // The lone surrogate's name, as UTF-8 gives it back.
  lus.removeIf([](const QString& ANom) { return ANom.size() == 2 && ANom.endsWith(u'x'); });
  lus.sort();
  EXPECT_EQ(lus, (QStringList{"Après", "Fin0", "Fin1", "Modifiée", "Salle0", "Salle1", "Salle2"}));
}

// The real base file object whose open file is gone: the append fails, the
// file is reopened in the base's mode, the retry writes the commit once and
// the notifier hears it once.
TEST(NetBaseTrans, UnFichierFermeEstRouvertEtLeCommitEcritUneFois) {
  essai::InformationApplicationEssai information;
  JournauxInstalles journaux;
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Serveur.kal"));
  auto notifiant = Nouveau<essai::TNotifiantEssai>();
  {
    essai::CoteTransDisque serveur(chemin);
    Ptr<IResultat> erreur;
    serveur.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
    serveur.fichier->Ecrire(nullptr, nullptr, erreur);
    serveur.Charger();
    serveur.base->SetNotifiantCommandes(notifiant.get());
    serveur.Commit(QStringLiteral("Avant"));
    serveur.fichier->Fermer();
    serveur.Commit(QStringLiteral("Après"));
    EXPECT_TRUE(serveur.fichier->EstOuvert());
  }
  EXPECT_EQ(notifiant->Appels.size(), 2u);
  EXPECT_EQ(journaux.journaux->Evenements.size(), 1);
  essai::CoteTransDisque relue(chemin);
  Ptr<IResultat> erreur;
  relue.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false, erreur);
  relue.fichier->Lire(nullptr, nullptr, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(relue.Noms(), (QStringList{"Avant", "Après"}));
}

// A flush refused once, with the file still valid (its reopening does
// nothing): the commit's record is taken back and its blocks never reach the
// base file, so the retry appends them once, on the first commit after the
// save (the commit file's head written with it) or on a later one.
TEST(NetBaseTrans, UnFlushRefuseLaisseLeCommitReessayeEcritUneFois) {
  essai::InformationApplicationEssai information;
  JournauxInstalles journaux;
  for (const int refus : {0, 1}) {
    SCOPED_TRACE(refus);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Serveur.kal"));
    net_base_trans_test::TFichierFlushRefuse* fichier = nullptr;
    {
      essai::CoteTransDisque serveur(chemin, [&](TNetBase* ABase) {
        auto f = Nouveau<net_base_trans_test::TFichierFlushRefuse>(ABase, nullptr, QStringLiteral(".kal"));
        fichier = f.get();
        return f;
      });
      Ptr<IResultat> erreur;
      serveur.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
      serveur.fichier->Ecrire(nullptr, nullptr, erreur);
      serveur.Charger();
      serveur.Commit(QStringLiteral("Avant"));
      fichier->Refus = refus;
      serveur.Commit(QStringLiteral("Trois"), 3);
      EXPECT_TRUE(serveur.fichier->EstOuvert());
      serveur.Commit(QStringLiteral("Après"));
    }
    essai::CoteTransDisque relue(chemin);
    Ptr<IResultat> erreur;
    relue.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false, erreur);
    relue.fichier->Lire(nullptr, nullptr, erreur);
    EXPECT_FALSE(erreur) << erreur->GetMessage().toStdString();
    EXPECT_EQ(relue.Noms(), (QStringList{"Avant", "Trois0", "Trois1", "Trois2", "Après"}));
  }
}

// ---------------------------------------------------------------------------
// Nested levels without transaction objects.

namespace net_base_trans_test {

// One level of a test: a nested level without an object (Jeton) or a
// transaction object.
struct TNiveauEssai {
  Ptr<ITransactionBase> Objet;
  uint64_t Jeton = 0;
};

// Opens a level on ACote: without an object when ASansObjet and the base
// can, else a transaction.
TNiveauEssai Ouvrir(CoteBaseTrans& ACote, bool ASansObjet) {
  TNiveauEssai niveau;
  if (ASansObjet && ACote.base->OuvrirNiveauImbrique(niveau.Jeton)) return niveau;
  niveau.Jeton = 0;
  niveau.Objet = ACote.Transaction();
  return niveau;
}

void Terminer(CoteBaseTrans& ACote, const TNiveauEssai& ANiveau, bool ACommit) {
  if (!ANiveau.Objet)
    ACote.base->TerminerNiveauImbrique(ANiveau.Jeton, ACommit);
  else
    ACommit ? ANiveau.Objet->Commit() : ANiveau.Objet->Rollback();
}

int32_t NiveauCourant(CoteBaseTrans& ACote) {
  Ptr<ITransactionBase> t;
  ACote.base->GetTransactionCourante(t);
  return t ? t->GetNiveau() : -1;
}

class TInfoJournalisee : public TInfosTransactionSupplementaire {
 public:
  TInfoJournalisee(const QString& ANom, QStringList* AJournal) : TInfosTransactionSupplementaire(ANom), FJournal(AJournal) {}
  void Commit() override { *FJournal << Nom() + QStringLiteral(" commit"); }
  void Rollback(bool ASimulation) override {
    *FJournal << Nom() + (ASimulation ? QStringLiteral(" rollback simulé") : QStringLiteral(" rollback"));
  }

 private:
  QStringList* FJournal;
};

std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> Infos(const QString& ANom, QStringList* AJournal) {
  std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
  infos.push_back(std::make_unique<TInfoJournalisee>(ANom, AJournal));
  return infos;
}

// A transaction of a class of its own, as a base of its own kind makes.
class TNetTransactionDeriveeEssai : public TNetTransaction {
  KS_CLASSE(TNetTransactionDeriveeEssai, TNetTransaction)
 public:
  using TNetTransaction::TNetTransaction;
};

}  // namespace net_base_trans_test

// A level without an object opens only inside a plain transaction the base
// made itself, not a simulation: inside a simulation, inside a transaction
// of a class of the base's own and inside one a level gave its object, what
// is asked for a nested level is then a transaction object; a plain one
// opened after any of these takes levels again.
TEST(NetBaseTrans, UnNiveauSansObjetNOuvreQueDansUneTransactionOrdinaire) {
  using net_base_trans_test::TNetTransactionDeriveeEssai;
  CoteBaseTrans serveur;
  uint64_t jeton = 0;

  Ptr<ITransactionBase> simulation;
  serveur.base->CreerTransaction(true, simulation);
  ASSERT_TRUE(simulation->EstSimulation());
  EXPECT_FALSE(serveur.base->OuvrirNiveauImbrique(jeton));
  Ptr<ITransactionBase> dansSimulation = serveur.Transaction();
  EXPECT_TRUE(dansSimulation->EstSimulation());
  EXPECT_FALSE(serveur.base->OuvrirNiveauImbrique(jeton));
  dansSimulation->Rollback();
  simulation->Rollback();
  EXPECT_EQ(serveur.base->NombreSimulations(), 0);

  serveur.base->FabriqueTransactions = [](TNetBaseTrans* ABase, bool ASimulation) -> Ptr<TNetTransaction> {
    return Nouveau<TNetTransactionDeriveeEssai>(ABase, ASimulation);
  };
  Ptr<ITransactionBase> derivee = serveur.Transaction();
  EXPECT_FALSE(serveur.base->OuvrirNiveauImbrique(jeton));
  serveur.base->FabriqueTransactions = nullptr;
  Ptr<ITransactionBase> ordinaire = serveur.Transaction();  // inside the derived one
  ASSERT_TRUE(serveur.base->OuvrirNiveauImbrique(jeton));
  serveur.Ajouter(QStringLiteral("A"), 1);
  Ptr<ITransactionBase> objet;
  serveur.base->TransactionNiveauImbrique(jeton, objet);  // the level's object, plain and current
  ASSERT_TRUE(objet);
  uint64_t interieur = 0;
  ASSERT_TRUE(serveur.base->OuvrirNiveauImbrique(interieur));
  serveur.base->TerminerNiveauImbrique(interieur, true);
  serveur.base->TerminerNiveauImbrique(jeton, true);
  EXPECT_THROW(serveur.base->TerminerNiveauImbrique(jeton, true), Exception);
  ordinaire->Commit();
  EXPECT_FALSE(serveur.base->OuvrirNiveauImbrique(jeton));  // the derived one current again
  derivee->Commit();
  EXPECT_EQ(serveur.Noms(), (QStringList{"A:1"}));
  EXPECT_FALSE(serveur.base->OuvrirNiveauImbrique(jeton));  // none outside a transaction
}

// With the second switch off, a forced command is written at the enclosing
// transaction's commit whether it came before a level without an object or
// inside it, the level committed; inside a rolled-back level it goes with the
// level, and the enclosing transaction keeps the force it had before.
TEST(NetBaseTrans, LeForcageTraverseLesNiveauxSansObjet) {
  struct Cas {
    const char* nom;
    bool forceeAvant;
    bool forceeDedans;
    bool commit;
    QStringList ecrites;
  };
  const Cas cas[] = {
      {"forcée avant, niveau validé", true, false, true, {"MP"}},
      {"forcée dedans, niveau validé", false, true, true, {"MP"}},
      {"forcée avant, niveau annulé", true, false, false, {"MP"}},
      {"forcée dedans, niveau annulé", false, true, false, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    CoteBaseTrans serveur;
    serveur.base->SetEnregistrementCommandes(false);
    const Ptr<ICustomParametre> parametres[] = {TParametreInteger::Creer(7, QStringLiteral("ADelai"))};
    Ptr<ITransactionBase> t = serveur.Transaction();
    if (c.forceeAvant) serveur.base->EnregistrerModificationParametres(QStringLiteral("PROPRIETES"), 2, parametres, true);
    uint64_t jeton = 0;
    ASSERT_TRUE(serveur.base->OuvrirNiveauImbrique(jeton));
    if (c.forceeDedans) serveur.base->EnregistrerModificationParametres(QStringLiteral("PROPRIETES"), 2, parametres, true);
    serveur.base->TerminerNiveauImbrique(jeton, c.commit);
    t->Commit();
    EXPECT_EQ(Commandes(serveur, serveur.fichier->Disque), c.ecrites);
  }
}

// Levels without objects opened inside a transaction end as nested
// transactions would: committed into it (their commands with the enclosing
// one's, written once at its commit), rolled back at any depth (their
// changes and commands only), a forgotten end rolling the inner levels and
// itself back and raising, a second end raising with nothing touched.
TEST(NetBaseTrans, LesNiveauxSansObjetFinissentCommeDesTransactionsImbriquees) {
  using net_base_trans_test::Ouvrir;
  using net_base_trans_test::Terminer;
  CoteBaseTrans serveur;
  uint64_t jeton = 0;
  EXPECT_FALSE(serveur.base->OuvrirNiveauImbrique(jeton));  // none outside a transaction

  Ptr<ITransactionBase> t0 = serveur.Transaction();
  serveur.Ajouter(QStringLiteral("A"), 1);
  const auto n1 = Ouvrir(serveur, true);
  ASSERT_FALSE(n1.Objet);
  serveur.Ajouter(QStringLiteral("B"), 2);
  const auto n2 = Ouvrir(serveur, true);
  serveur.Ajouter(QStringLiteral("C"), 3);
  const auto n3 = Ouvrir(serveur, true);
  serveur.Ajouter(QStringLiteral("D"), 4);
  EXPECT_EQ(serveur.base->NombreNiveauxImbriques(), 3u);
  Terminer(serveur, n3, true);
  Terminer(serveur, n2, false);  // C and D with it
  EXPECT_EQ(serveur.Noms(), (QStringList{"A:1", "B:2"}));
  EXPECT_THROW(Terminer(serveur, n2, true), Exception);  // ended already
  EXPECT_EQ(serveur.Noms(), (QStringList{"A:1", "B:2"}));
  Terminer(serveur, n1, true);

  // A forgotten end.
  const auto n4 = Ouvrir(serveur, true);
  serveur.Ajouter(QStringLiteral("E"), 5);
  const auto n5 = Ouvrir(serveur, true);
  serveur.Ajouter(QStringLiteral("F"), 6);
  try {
    Terminer(serveur, n4, true);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("GestionOubliFinTransaction"));
  }
  EXPECT_EQ(serveur.base->NombreNiveauxImbriques(), 0u);
  EXPECT_THROW(Terminer(serveur, n5, true), Exception);
  EXPECT_EQ(serveur.Noms(), (QStringList{"A:1", "B:2"}));
  EXPECT_TRUE(serveur.fichier->Appels.isEmpty());

  // The enclosing transaction ended while levels are open inside it.
  const auto n6 = Ouvrir(serveur, true);
  serveur.Ajouter(QStringLiteral("G"), 7);
  EXPECT_THROW(t0->Commit(), Exception);
  EXPECT_FALSE(serveur.base->TransactionEnCours());
  EXPECT_EQ(serveur.base->NombreNiveauxImbriques(), 0u);
  EXPECT_THROW(Terminer(serveur, n6, true), Exception);
  EXPECT_TRUE(serveur.Noms().isEmpty());
  EXPECT_TRUE(serveur.fichier->Appels.isEmpty());

  // Committed: one write of the kept commands.
  Ptr<ITransactionBase> t1 = serveur.Transaction();
  serveur.Ajouter(QStringLiteral("H"), 8);
  const auto n7 = Ouvrir(serveur, true);
  serveur.Ajouter(QStringLiteral("I"), 9);
  const auto n8 = Ouvrir(serveur, true);
  serveur.Ajouter(QStringLiteral("J"), 10);
  Terminer(serveur, n8, false);
  Terminer(serveur, n7, true);
  t1->Commit();
  EXPECT_EQ(serveur.fichier->Appels, (QStringList{"Ecrire 2", "Forcer"}));
  ASSERT_EQ(serveur.notifiant->Appels.size(), 1u);
  CoteBaseTrans client;
  EXPECT_FALSE(client.Rejouer(serveur.fichier->Disque));
  EXPECT_EQ(client.Noms(), (QStringList{"H:8", "I:9"}));
}

// Whoever asks for the current transaction while levels without objects are
// open gets the innermost as an object of its level, its parent the one
// below; its information attached (the levels' own and later ones), its
// end by the level's name or by the object; while someone listens to the
// transactions, every level is an object and every notice is heard in order.
TEST(NetBaseTrans, LesNiveauxSansObjetRecoiventLeurObjetQuandOnLeDemande) {
  using net_base_trans_test::Infos;
  using net_base_trans_test::NiveauCourant;
  using net_base_trans_test::Ouvrir;
  using net_base_trans_test::Terminer;
  CoteBaseTrans serveur;
  QStringList journal;
  Ptr<ITransactionBase> t0 = serveur.Transaction();
  const auto n1 = Ouvrir(serveur, true);
  serveur.base->AjouterInfosNiveauImbrique(Infos(QStringLiteral("un"), &journal));
  serveur.Ajouter(QStringLiteral("A"), 1);
  const auto n2 = Ouvrir(serveur, true);
  serveur.base->AjouterInfosNiveauImbrique(Infos(QStringLiteral("deux"), &journal));
  serveur.Ajouter(QStringLiteral("B"), 2);
  ASSERT_FALSE(n2.Objet);

  Ptr<ITransactionBase> courante;
  serveur.base->GetTransactionCourante(courante);
  EXPECT_EQ(serveur.base->NombreNiveauxImbriques(), 0u);
  ASSERT_TRUE(courante);
  EXPECT_EQ(courante->GetNiveau(), 2);
  EXPECT_FALSE(courante->EstSimulation());
  EXPECT_NE(courante->GetInfoSupplementaire(QStringLiteral("deux")), nullptr);
  EXPECT_EQ(courante->GetInfoSupplementaire(QStringLiteral("un")), nullptr);
  Ptr<ITransactionBase> parente;
  courante->GetTransactionParente(parente);
  ASSERT_TRUE(parente);
  EXPECT_EQ(parente->GetInfoSupplementaire(QStringLiteral("un")), parente->GetInfoSupplementaire(QStringLiteral("un")));
  EXPECT_NE(parente->GetInfoSupplementaire(QStringLiteral("un")), nullptr);
  Ptr<ITransactionBase> grandParente;
  parente->GetTransactionParente(grandParente);
  EXPECT_EQ(grandParente, t0);
  Ptr<ITransactionBase> parNom;
  serveur.base->TransactionNiveauImbrique(n1.Jeton, parNom);
  EXPECT_EQ(parNom, parente);

  courante->AjouterInfosSupplementaires(Infos(QStringLiteral("deux bis"), &journal));
  Terminer(serveur, n2, false);  // by its name: the object rolls back
  EXPECT_EQ(NiveauCourant(serveur), 1);
  EXPECT_THROW(courante->Commit(), Exception);
  const auto n3 = Ouvrir(serveur, true);  // a level without an object inside the object
  ASSERT_FALSE(n3.Objet);
  serveur.Ajouter(QStringLiteral("C"), 3);
  Ptr<ITransactionBase> interieure = serveur.Transaction();  // a transaction inside it: the level gets its object
  EXPECT_EQ(interieure->GetNiveau(), 3);
  interieure->Commit();
  Terminer(serveur, n3, true);
  parente->Commit();  // the first level by its object
  EXPECT_THROW(Terminer(serveur, n1, true), Exception);
  t0->Commit();
  EXPECT_EQ(serveur.Noms(), (QStringList{"A:1", "C:3"}));
  EXPECT_EQ(journal, (QStringList{"deux rollback", "deux bis rollback", "un commit"}));

  // Heard: every level an object, the notices in order.
  struct TEcoute {
    QStringList Avis;
    void Evenement(ITransactionBase* ATrans, TypeEvenementTransaction AEvenement) {
      static const char* const noms[] = {"Debut", "Commit", "Rollback"};
      Avis.append(QStringLiteral("%1 %2").arg(noms[int(AEvenement)]).arg(ATrans->GetNiveau()));
    }
  } ecoute;
  auto& invocateur = serveur.baseXi->GestionnaireInvocateurs()->GetInvocateurMultiple<TEvenementTransaction>();
  invocateur.Ajouter(Methode<&TEcoute::Evenement>(&ecoute));
  Ptr<ITransactionBase> t1 = serveur.Transaction();
  const auto n4 = Ouvrir(serveur, true);
  EXPECT_TRUE(n4.Objet);
  const auto n5 = Ouvrir(serveur, true);
  Terminer(serveur, n5, false);
  Terminer(serveur, n4, true);
  t1->Commit();
  EXPECT_EQ(ecoute.Avis, (QStringList{"Debut 0", "Debut 1", "Debut 2", "Rollback 2", "Commit 1", "Commit 0"}));
  invocateur.Enlever(Methode<&TEcoute::Evenement>(&ecoute));
}

// The same random runs of levels, changes, ends (forgotten ones and second
// ones included), questions for the current transaction and parameter
// changes, once with levels without objects where the base allows them and
// once with transactions only: the same rooms, parameters, levels seen,
// exceptions, written file and notices.
TEST(NetBaseTrans, LesNiveauxSansObjetDonnentLeMemeResultatQueDesTransactions) {
  using net_base_trans_test::NiveauCourant;
  using net_base_trans_test::Ouvrir;
  using net_base_trans_test::TNiveauEssai;
  using net_base_trans_test::Terminer;
  for (uint32_t graine = 1; graine <= 40; ++graine) {
    SCOPED_TRACE(graine);
    CoteBaseTrans nouveau;
    CoteBaseTrans ancien;
    std::mt19937 aleatoire(graine);
    const auto tirage = [&](int AMax) { return int(aleatoire() % uint32_t(AMax)); };
    std::vector<TNiveauEssai> pileNouveau, pileAncien;
    std::vector<TNiveauEssai> finisNouveau, finisAncien;
    int capacite = 0;
    int sansObjet = 0, objetsDonnes = 0;  // the runs go both ways
    // The current level asked for now and then only: asking gives the levels their objects.
    const auto pareils = [&](bool ANiveaux) {
      EXPECT_EQ(nouveau.Noms(), ancien.Noms());
      EXPECT_EQ(nouveau.baseXi->Parametres->Delai(), ancien.baseXi->Parametres->Delai());
      if (ANiveaux) EXPECT_EQ(NiveauCourant(nouveau), NiveauCourant(ancien));
    };
    // Ends a level on both sides; whether each side's end raised.
    const auto terminerLesDeux = [&](const TNiveauEssai& ANouveau, const TNiveauEssai& AAncien, bool ACommit) {
      std::pair<bool, bool> leves{false, false};
      try {
        Terminer(nouveau, ANouveau, ACommit);
      } catch (const Exception&) {
        leves.first = true;
      }
      try {
        Terminer(ancien, AAncien, ACommit);
      } catch (const Exception&) {
        leves.second = true;
      }
      return leves;
    };
    const auto fin = [&](std::size_t AIndice, bool ACommit) {
      const std::pair<bool, bool> leves = terminerLesDeux(pileNouveau[AIndice], pileAncien[AIndice], ACommit);
      EXPECT_EQ(leves.first, leves.second);
      for (std::size_t i = pileNouveau.size(); i-- > AIndice;) {
        finisNouveau.push_back(pileNouveau[i]);
        finisAncien.push_back(pileAncien[i]);
      }
      pileNouveau.resize(AIndice);
      pileAncien.resize(AIndice);
    };
    for (int pas = 0; pas < 300; ++pas) {
      const int choix = tirage(100);
      if (choix < 25 && pileNouveau.size() < 6) {
        pileNouveau.push_back(Ouvrir(nouveau, true));
        if (!pileNouveau.back().Objet) ++sansObjet;
        pileAncien.push_back(Ouvrir(ancien, false));
      } else if (choix < 55) {
        ++capacite;
        nouveau.Ajouter(QStringLiteral("S%1").arg(capacite), capacite);
        ancien.Ajouter(QStringLiteral("S%1").arg(capacite), capacite);
      } else if (choix < 60) {
        nouveau.baseXi->Parametres->SetDelai(pas);
        ancien.baseXi->Parametres->SetDelai(pas);
      } else if (choix < 64) {
        if (nouveau.base->NombreNiveauxImbriques() > 0) ++objetsDonnes;
        pareils(true);
      } else if (choix < 90 && !pileNouveau.empty()) {
        fin(pileNouveau.size() - 1, tirage(3) != 0);
      } else if (choix < 95 && pileNouveau.size() > 1) {
        fin(std::size_t(tirage(int(pileNouveau.size()) - 1)), tirage(2) != 0);  // forgotten ends
      } else if (!finisNouveau.empty()) {
        const std::size_t i = std::size_t(tirage(int(finisNouveau.size())));
        // A second end is refused on both sides.
        const std::pair<bool, bool> leves = terminerLesDeux(finisNouveau[i], finisAncien[i], true);
        EXPECT_TRUE(leves.first);
        EXPECT_TRUE(leves.second);
      }
      pareils(false);
    }
    while (!pileNouveau.empty()) fin(pileNouveau.size() - 1, true);
    pareils(true);
    EXPECT_GT(sansObjet, 10);
    EXPECT_GT(objetsDonnes, 0);
    EXPECT_EQ(nouveau.fichier->Disque, ancien.fichier->Disque);
    EXPECT_EQ(nouveau.fichier->Appels, ancien.fichier->Appels);
    ASSERT_EQ(nouveau.notifiant->Appels.size(), ancien.notifiant->Appels.size());
    for (std::size_t i = 0; i < nouveau.notifiant->Appels.size(); ++i)
      EXPECT_EQ(OctetsDe(nouveau.notifiant->Appels[i]), OctetsDe(ancien.notifiant->Appels[i]));
  }
}

}  // namespace ks
