/*
 * Drives a publisher whose subscriptions sit on the nodes of a tree of text paths, and checks what
 * a delivery calls, in which order and with which rest of the path. Subscribers write to one
 * shared journal, so the order of calls across several of them can be compared as a list of
 * strings. Arbre() turns the node tree into one line of text, which shows at a glance which nodes
 * exist after a subscription, a silencing or a pruning. Subscribers are declared before the
 * publisher, so they outlive it. The last tests cover the static helpers that read an operation
 * and an article number from the received path.
 */
#include "core/events/Publisher.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace ks {
namespace {

// Declares Racine as public so that the tests can hand the root node to Arbre() and read its level
// and parent directly.
class TPublisherTest : public TPublisherStd {
 public:
  // Fixed at false, so the tests do not depend on how the base class would answer.
  bool EvenementsRetenus() override { return false; }
  using TPublisher::Racine;
};

// Writes "name:sub/path" in the journal, then runs its action if it has one.
class TAbonneEvenements {
 public:
  // The journal is borrowed, not owned: it must outlive the subscriber, and several subscribers
  // share the same one.
  TAbonneEvenements(QString ANom, QStringList* AJournal) : FNom(std::move(ANom)), FJournal(AJournal) {}
  // Writes the journal, the counter and the sender before running the action. An action that
  // throws or starts a nested delivery therefore finds its own entry already written, which the
  // expected order of the nested and exception tests relies on.
  void SurEvenement(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg) {
    // An empty path joins to nothing, so a subscriber on the exact node of the notification writes
    // just "name:".
    QStringList elements(AEvenement.begin(), AEvenement.end());
    *FJournal << FNom + ":" + elements.join(QChar(u'/'));
    // The argument must be null or point to an int; tests that count the calls pass the address of
    // their counter.
    if (AArg) ++*static_cast<int*>(AArg);
    FDernierEmetteur = ASender;
    if (Action) Action(*this);
  }
  // Ignores the path and writes "name+", which tells its calls apart from those of SurEvenement on
  // the same object.
  void SurAutreEvenement(TPublisher*, std::span<const QString>, void*) { *FJournal << FNom + "+"; }
  // Builds a new callback value at each call. Unsubscribing with it works because callbacks
  // compare by object and method, as the duplicate test shows.
  TypeCallbackNotification Callback() { return Methode<&TAbonneEvenements::SurEvenement>(this); }

  // Empty by default. It receives the subscriber itself, so that a lambda can unsubscribe the one
  // being called.
  std::function<void(TAbonneEvenements&)> Action;
  // Null until the first call, then the publisher that made the latest one.
  TPublisher* FDernierEmetteur = nullptr;

 private:
  QString FNom;
  QStringList* FJournal;
};

// The tree as text: each node's text, "*n" for n callbacks, "#c" for a counter
// not at zero, then its children in parentheses. Checks each node's links.
QString Arbre(const TNoeudEvenement& ANoeud) {
  // The walk is recursive, so one call on the root checks the whole tree. The checks inside are
  // EXPECT, not ASSERT: a broken link is reported and the text is still built.
  QString texte = ANoeud.Contenu();
  if (!ANoeud.Callbacks().empty()) texte += "*" + QString::number(ANoeud.Callbacks().size());
  // The counter is signed, so a node reactivated once too often shows as "#-1".
  if (ANoeud.NbDesactivations() != 0) texte += "#" + QString::number(ANoeud.NbDesactivations());
  // The key stored in the node must match the one computed afresh from its text.
  EXPECT_EQ(ANoeud.HashContenu(), TNoeudEvenement::CleContenu(ANoeud.Contenu()));
  // A leaf gets no parentheses, and that includes a root without children: an empty tree gives an
  // empty text.
  if (ANoeud.NombreSuffixes() == 0) return texte;
  QStringList suffixes;
  for (int i = 0; i < ANoeud.NombreSuffixes(); ++i) {
    const TNoeudEvenement& suffixe = ANoeud.Suffixe(i);
    // Compares addresses: the parent link must lead to this very node, not to one with the same
    // text.
    EXPECT_EQ(suffixe.Parent(), &ANoeud) << suffixe.Contenu().toStdString();
    EXPECT_EQ(suffixe.Niveau(), ANoeud.Niveau() + 1) << suffixe.Contenu().toStdString();
    suffixes << Arbre(suffixe);
  }
  return texte + "(" + suffixes.join(',') + ")";
}

// The key puts the length in the top byte and adds the last three characters below it, the last
// one lowest. "XICS" has length 4, and its leading X plays no part. Texts of the same length and
// ending thus share a key, so an equal key does not prove equal texts.
TEST(Publisher, LaCleDUnTexteEstSaLongueurEtSesTroisDerniersCaracteres) {
  // The last two rows pin the 32-bit edges. Length 128 gives 128 << 24, which is past the largest
  // signed value, so the key is negative. Length 256 leaves 0 in the top byte, and the character
  // 0xFFFF is added rather than combined bit by bit: 120 << 16 plus 120 << 8 plus 65535 makes
  // 7960575, with a carry into the higher bytes.
  const struct Cas {
    QString Texte;
    int32_t Cle;
  } cas[] = {
      {"", 0},
      {"A", 16777281},                                                   // 1 << 24 + 'A'
      {"AB", 33571138},                                                  // 2 << 24 + 'A' << 8 + 'B'
      {"XICS", 71910227},                                                // 4 << 24 + 'I' << 16 + 'C' << 8 + 'S'
      {QString::fromUtf8("été"), 65631465},                              // characters are UTF-16 codes
      {QString(128, 'a'), -2141101727},                                  // the length's bit reaches the sign
      {QString(255, 'x') + QChar(0xFFFF), 7960575},                      // the length wraps around
  };
  for (const Cas& c : cas) EXPECT_EQ(TNoeudEvenement::CleContenu(c.Texte), c.Cle) << c.Texte.left(8).toStdString();
}

TEST(Publisher, AbonnerDeuxFoisLeMemeCallbackAuMemeCheminRepondFauxEtNeLivreQuUneFois) {
  QStringList journal;
  TAbonneEvenements a("a", &journal), b("b", &journal);
  TPublisherTest publisher;
  EXPECT_TRUE(publisher.Abonner(a.Callback(), {"XICS", "TXiCours"}));
  // The same object, method and path give false, and the node keeps a single entry, as the count
  // of 3 in the tree below confirms.
  EXPECT_FALSE(publisher.Abonner(a.Callback(), {"XICS", "TXiCours"}));
  EXPECT_FALSE(publisher.Abonner(Methode<&TAbonneEvenements::SurEvenement>(&a), {"XICS", "TXiCours"}))
      << "a pointer built again the same way is the same callback";
  EXPECT_TRUE(publisher.Abonner(Methode<&TAbonneEvenements::SurAutreEvenement>(&a), {"XICS", "TXiCours"}))
      << "another method of the same object";
  EXPECT_TRUE(publisher.Abonner(b.Callback(), {"XICS", "TXiCours"}));
  EXPECT_TRUE(publisher.AbonnerATout(a.Callback()));
  EXPECT_FALSE(publisher.AbonnerATout(a.Callback()));
  EXPECT_FALSE(publisher.Abonner(a.Callback(), {})) << "the empty path is the root";
  EXPECT_FALSE(publisher.Abonner(TypeCallbackNotification(), {"XICS", "TXiCours"})) << "an empty callback";
  EXPECT_FALSE(publisher.AbonnerATout(TypeCallbackNotification()));
  // The three callbacks are the two methods of a and the one of b; the refused calls left no trace
  // in the tree.
  EXPECT_EQ(Arbre(publisher.Racine()), "*1(XICS(TXiCours*3))");

  publisher.Notifier({"XICS", "TXiCours"}, nullptr);
  // Within a node the order is that of subscription, and the root comes last with the full path.
  EXPECT_EQ(journal, (QStringList{"a:", "a+", "b:", "a:XICS/TXiCours"}));
}

// Delivery starts at the deepest node the path reaches and climbs to the root. Each subscriber
// gets the part of the path below its own node: for XICS/TXiCours/ApresCreation/15, the one at
// XICS/TXiCours receives ApresCreation/15.
TEST(Publisher, NotifierAppelleDuNoeudLePlusProfondJusquALaRacineAvecLaSuiteDuChemin) {
  QStringList journal;
  TAbonneEvenements exact("exact", &journal), table("table", &journal), xi("xi", &journal), tout("tout", &journal),
      autreTable("autreTable", &journal), plusLoin("plusLoin", &journal), second("second", &journal);
  TPublisherTest publisher;
  publisher.AbonnerATout(tout.Callback());
  publisher.Abonner(xi.Callback(), {"XICS"});
  // The same callback is allowed on two different nodes, and is then called once for each of them.
  publisher.AbonnerATout(xi.Callback());
  publisher.Abonner(table.Callback(), {"XICS", "TXiCours"});
  publisher.Abonner(second.Callback(), {"XICS", "TXiCours"});
  publisher.Abonner(autreTable.Callback(), {"XICS", "TXiSalles"});
  publisher.Abonner(exact.Callback(), {"XICS", "TXiCours", "ApresCreation", "15"});
  // Lies one level below the longest path notified, so it must not appear in any expected list.
  publisher.Abonner(plusLoin.Callback(), {"XICS", "TXiCours", "ApresCreation", "15", "suite"});

  const struct Cas {
    std::vector<QString> Chemin;
    QStringList Attendu;
  } cas[] = {
      {{"XICS", "TXiCours", "ApresCreation", "15"},
       {"exact:", "table:ApresCreation/15", "second:ApresCreation/15", "xi:TXiCours/ApresCreation/15",
        "tout:XICS/TXiCours/ApresCreation/15", "xi:XICS/TXiCours/ApresCreation/15"}},
      // No node of its own: delivered from the deepest node the path reaches.
      {{"XICS", "TXiCours", "AvantSuppression", "3"},
       {"table:AvantSuppression/3", "second:AvantSuppression/3", "xi:TXiCours/AvantSuppression/3",
        "tout:XICS/TXiCours/AvantSuppression/3", "xi:XICS/TXiCours/AvantSuppression/3"}},
      {{"XICS", "TXiSalles"}, {"autreTable:", "xi:TXiSalles", "tout:XICS/TXiSalles", "xi:XICS/TXiSalles"}},
      {{"XICS"}, {"xi:", "tout:XICS", "xi:XICS"}},
      // Path elements compare with case.
      {{"xics", "TXiCours"}, {"tout:xics/TXiCours", "xi:xics/TXiCours"}},
      {{}, {"tout:", "xi:"}},
  };
  // The journal and the counter start afresh for every path, since the tree itself is not changed
  // by a notification.
  for (const Cas& c : cas) {
    journal.clear();
    int compteur = 0;
    publisher.Notifier(c.Chemin, &compteur);
    EXPECT_EQ(journal, c.Attendu) << QStringList(c.Chemin.begin(), c.Chemin.end()).join('/').toStdString();
    // The counter rises once per call, so its value must equal the number of journal entries.
    EXPECT_EQ(compteur, c.Attendu.size()) << "every callback gets the caller's argument";
  }
  EXPECT_EQ(exact.FDernierEmetteur, &publisher);
}

// A silenced node on the path stops the whole delivery, the callbacks of its ancestors included.
// Paths that do not pass through it are delivered as usual.
TEST(Publisher, UnCheminDesactiveNeLivreRienPasMemeAuxAbonnesDeLaRacine) {
  QStringList journal;
  TAbonneEvenements table("table", &journal), xi("xi", &journal), tout("tout", &journal);
  TPublisherTest publisher;
  publisher.AbonnerATout(tout.Callback());
  publisher.Abonner(xi.Callback(), {"XICS"});
  publisher.Abonner(table.Callback(), {"XICS", "TXiCours"});
  // Raises the counter of the node XICS/TXiCours to 1; the node keeps its callback.
  publisher.ActivationEvenement({"XICS", "TXiCours"}, false);

  const struct Cas {
    std::vector<QString> Chemin;
    QStringList Attendu;
  } cas[] = {
      {{"XICS", "TXiCours", "ApresCreation"}, {}},
      {{"XICS", "TXiCours"}, {}},
      {{"XICS", "TXiSalles"}, {"xi:TXiSalles", "tout:XICS/TXiSalles"}},
      // A silenced node below the path's own node does not matter.
      {{"XICS"}, {"xi:", "tout:XICS"}},
  };
  for (const Cas& c : cas) {
    journal.clear();
    publisher.Notifier(c.Chemin, nullptr);
    EXPECT_EQ(journal, c.Attendu) << QStringList(c.Chemin.begin(), c.Chemin.end()).join('/').toStdString();
  }

  // An empty path designates the root, which lies on every path.
  publisher.ActivationEvenement({}, false);
  journal.clear();
  publisher.Notifier({"XICS"}, nullptr);
  publisher.Notifier({"PARAMBASE"}, nullptr);
  EXPECT_TRUE(journal.isEmpty()) << "the silenced root silences everything";
  // The two silencings are counted on separate nodes, so lifting one does not lift the other.
  EXPECT_EQ(Arbre(publisher.Racine()), "*1#1(XICS*1(TXiCours*1#1))");

  // Both counters must come back to zero before XICS/TXiCours is delivered again.
  publisher.ActivationEvenement({}, true);
  publisher.ActivationEvenement({"XICS", "TXiCours"}, true);
  journal.clear();
  publisher.Notifier({"XICS", "TXiCours"}, nullptr);
  EXPECT_EQ(journal, (QStringList{"table:", "xi:TXiCours", "tout:XICS/TXiCours"}));
}

// The inhibitions are counted, not switched: after two inhibitions and one reactivation the API
// family is still silent. The other families go on being delivered throughout.
TEST(Publisher, InhiberEvenementsBaseFaitTaireLaFamilleAPIQuAutantDeReactivationsRendent) {
  QStringList journal;
  TAbonneEvenements api("api", &journal), tout("tout", &journal);
  TPublisherTest publisher;
  publisher.AbonnerATout(tout.Callback());
  publisher.Abonner(api.Callback(), {cFamilleEvenementsApi});

  // Returns a copy of the journal, so a result stays valid when the next call clears it.
  auto livrer = [&] {
    journal.clear();
    publisher.Notifier({"API", "Cours"}, nullptr);
    publisher.Notifier({"XICS", "TXiCours"}, nullptr);
    return journal;
  };
  const QStringList tousLivres{"api:Cours", "tout:API/Cours", "tout:XICS/TXiCours"};
  const QStringList apiMuet{"tout:XICS/TXiCours"};

  EXPECT_EQ(livrer(), tousLivres);
  publisher.InhiberEvenementsBase();
  EXPECT_EQ(livrer(), apiMuet);
  publisher.InhiberEvenementsBase();
  publisher.DesinhiberEvenementsBase();
  EXPECT_EQ(livrer(), apiMuet) << "two inhibitions need two reactivations";
  publisher.DesinhiberEvenementsBase();
  EXPECT_EQ(livrer(), tousLivres);
  // The API node stays because it still holds a callback; its counter is back to zero and no
  // longer shows.
  EXPECT_EQ(Arbre(publisher.Racine()), "*1(API*1)");
}

// The steps build on one another, so their order matters. The counter goes -1, 0, 1, 0, and only
// the value 1 silences: after one reactivation too many, it takes two silencings to stop delivery.
TEST(Publisher, UnCompteurNegatifResteActifEtDemandeDavantageDeDesactivations) {
  QStringList journal;
  TAbonneEvenements tout("tout", &journal);
  TPublisherTest publisher;
  publisher.AbonnerATout(tout.Callback());
  // Arbre is the tree expected after the step, and Livre tells whether a notification then reaches
  // the root's subscriber.
  const struct Etape {
    bool Val;
    QString Arbre;
    bool Livre;
  } etapes[] = {
      {true, "*1(PARAMBASE#-1)", true},  // reactivated without having been silenced: a node of its own
      {false, "*1", true},               // back to 0: pruned, still active
      {false, "*1(PARAMBASE#1)", false},
      {true, "*1", true},
  };
  for (const Etape& e : etapes) {
    publisher.ActivationEvenement({"PARAMBASE"}, e.Val);
    EXPECT_EQ(Arbre(publisher.Racine()), e.Arbre);
    journal.clear();
    // The path goes one level below the counted node, which shows that the counter also holds for
    // what lies beneath it.
    publisher.Notifier({"PARAMBASE", "TParametresSauvegarde"}, nullptr);
    // Any entry counts as delivered; the text of the path is checked by other tests.
    EXPECT_EQ(!journal.isEmpty(), e.Livre) << e.Arbre.toStdString();
  }
}

// When the path goes further than the tree, unsubscribing acts on the last node found. It looks at
// that node alone: it does not climb in search of the callback.
TEST(Publisher, DesabonnerAgitSurLeNoeudLePlusProfondQueLeCheminAtteint) {
  QStringList journal;
  TAbonneEvenements a("a", &journal), b("b", &journal), c("c", &journal);
  TPublisherTest publisher;
  publisher.Abonner(a.Callback(), {"XICS"});
  publisher.Abonner(b.Callback(), {"XICS"});
  publisher.Abonner(c.Callback(), {"XICS"});
  publisher.Abonner(a.Callback(), {"XICS", "TXiCours"});

  EXPECT_TRUE(publisher.Desabonner(a.Callback(), {"XICS", "TXiSalles", "ApresCreation"}))
      << "the path reaches [XICS], where a is subscribed";
  // The subscription of a on TXiCours is untouched, because the path given turned off at XICS.
  EXPECT_EQ(Arbre(publisher.Racine()), "(XICS*2(TXiCours*1))");
  EXPECT_FALSE(publisher.Desabonner(a.Callback(), {"XICS", "TXiSalles"})) << "no longer at the node reached";
  // The object is right but the method differs, so it is another callback and nothing is removed.
  EXPECT_FALSE(publisher.Desabonner(Methode<&TAbonneEvenements::SurAutreEvenement>(&b), {"XICS"}));
  EXPECT_FALSE(publisher.Desabonner(b.Callback(), {})) << "the root holds no callback";
  EXPECT_TRUE(publisher.Desabonner(b.Callback(), {"XICS"}));

  publisher.Notifier({"XICS"}, nullptr);
  EXPECT_EQ(journal, QStringList{"c:"});
}

// A node lives as long as it has a callback, a child or a counter not at zero. When the last of
// these goes, the node is removed, and then any ancestor left bare in the same way, up to but not
// including the root.
TEST(Publisher, DesabonnerLeDernierCallbackDUneFeuilleEnleveLesAncetresVidesMaisJamaisLaRacine) {
  QStringList journal;
  TAbonneEvenements a("a", &journal), b("b", &journal);
  TPublisherTest publisher;
  publisher.Abonner(a.Callback(), {"XICS", "TXiCours", "ApresCreation", "15"});
  publisher.Abonner(a.Callback(), {"XICS", "TXiCours", "ApresModification"});
  publisher.Abonner(a.Callback(), {"XICS", "TXiSalles"});
  publisher.Abonner(a.Callback(), {"XICS", "TXiGroupes"});
  publisher.Abonner(b.Callback(), {"PARAMBASE"});
  publisher.ActivationEvenement({"API"}, false);
  // Children appear in the order in which their nodes were created, and the later steps show that
  // a removal keeps that order. API has no callback and exists through its counter alone.
  EXPECT_EQ(Arbre(publisher.Racine()),
            "(XICS(TXiCours(ApresCreation(15*1),ApresModification*1),TXiSalles*1,TXiGroupes*1),PARAMBASE*1,API#1)");

  // The first step removes "15" and then ApresCreation, now empty, but stops at TXiCours, which
  // still has ApresModification. The third empties TXiCours, and XICS stays for TXiGroupes until
  // the fourth.
  const struct Etape {
    std::vector<QString> Chemin;
    TAbonneEvenements* Abonne;
    QString Arbre;
  } etapes[] = {
      {{"XICS", "TXiCours", "ApresCreation", "15"}, &a,
       "(XICS(TXiCours(ApresModification*1),TXiSalles*1,TXiGroupes*1),PARAMBASE*1,API#1)"},
      {{"XICS", "TXiSalles"}, &a, "(XICS(TXiCours(ApresModification*1),TXiGroupes*1),PARAMBASE*1,API#1)"},
      {{"XICS", "TXiCours", "ApresModification"}, &a, "(XICS(TXiGroupes*1),PARAMBASE*1,API#1)"},
      {{"XICS", "TXiGroupes"}, &a, "(PARAMBASE*1,API#1)"},
      {{"PARAMBASE"}, &b, "(API#1)"},
  };
  for (const Etape& e : etapes) {
    EXPECT_TRUE(publisher.Desabonner(e.Abonne->Callback(), e.Chemin));
    EXPECT_EQ(Arbre(publisher.Racine()), e.Arbre);
  }
  // Brings the counter back to zero, which removes the last child of the root.
  publisher.ActivationEvenement({"API"}, true);
  EXPECT_EQ(Arbre(publisher.Racine()), "");
  EXPECT_EQ(publisher.Racine().Niveau(), 0);
  EXPECT_EQ(publisher.Racine().Parent(), nullptr);

  // The root also takes a subscription again after the tree has been emptied, and losing it leaves
  // the root in place.
  publisher.AbonnerATout(a.Callback());
  EXPECT_TRUE(publisher.Desabonner(a.Callback(), {}));
  publisher.Notifier({"XICS"}, nullptr);
  EXPECT_TRUE(journal.isEmpty());
}

// ---------------------------------------------------------------------------
// Changes made by callbacks during a delivery

TEST(Publisher, UnCallbackQuiSeDesabonnePendantLaLivraisonLaisseLaRemonteeSaine) {
  // The nodes being climbed must outlive the callbacks that empty them. Pruning them at once would
  // leave the delivery holding a destroyed node, so it waits for the end of the delivery.
  QStringList journal;
  TAbonneEvenements feuille("feuille", &journal), soeur("soeur", &journal), milieu("milieu", &journal),
      tout("tout", &journal);
  TPublisherTest publisher;
  publisher.AbonnerATout(tout.Callback());
  publisher.Abonner(milieu.Callback(), {"XICS", "TXiCours"});
  publisher.Abonner(feuille.Callback(), {"XICS", "TXiCours", "ApresCreation", "15"});
  publisher.Abonner(soeur.Callback(), {"XICS", "TXiCours", "ApresCreation", "15"});
  // Both callbacks of the leaf leave, and the first also takes out the one
  // of the node above: the whole chain below the root is left empty.
  feuille.Action = [&](TAbonneEvenements& moi) {
    EXPECT_TRUE(publisher.Desabonner(moi.Callback(), {"XICS", "TXiCours", "ApresCreation", "15"}));
    EXPECT_TRUE(publisher.Desabonner(milieu.Callback(), {"XICS", "TXiCours"}));
  };
  // The sibling is still called after the leaf's first callback has left, since the node's list
  // was copied beforehand.
  soeur.Action = [&](TAbonneEvenements& moi) {
    EXPECT_TRUE(publisher.Desabonner(moi.Callback(), {"XICS", "TXiCours", "ApresCreation", "15"}));
  };

  publisher.Notifier({"XICS", "TXiCours", "ApresCreation", "15"}, nullptr);
  EXPECT_EQ(journal, (QStringList{"feuille:", "soeur:", "tout:XICS/TXiCours/ApresCreation/15"}))
      << "the leaf's copy is delivered whole; the node above had lost its callback when reached";
  EXPECT_EQ(Arbre(publisher.Racine()), "*1") << "pruned once the delivery is over";

  journal.clear();
  publisher.Notifier({"XICS", "TXiCours", "ApresCreation", "15"}, nullptr);
  // The second delivery finds no node below the root and starts there directly.
  EXPECT_EQ(journal, QStringList{"tout:XICS/TXiCours/ApresCreation/15"});
}

// While a delivery runs, emptied nodes are still in the tree but must count as absent, so that
// unsubscribing gives the same answer as after pruning.
TEST(Publisher, PendantLaLivraisonDesabonnerPasseLesNoeudsLaissesVides) {
  QStringList journal;
  TAbonneEvenements table("table", &journal), xi("xi", &journal), tout("tout", &journal);
  TPublisherTest publisher;
  publisher.AbonnerATout(tout.Callback());
  publisher.Abonner(xi.Callback(), {"XICS"});
  publisher.Abonner(table.Callback(), {"XICS", "TXiCours"});
  // The node [XICS, TXiCours] is left empty; the path then reaches [XICS],
  // as it does once that node is pruned.
  table.Action = [&](TAbonneEvenements& moi) {
    EXPECT_TRUE(publisher.Desabonner(moi.Callback(), {"XICS", "TXiCours"}));
    // The emptied TXiCours is passed over, so this removes xi from XICS before the climb gets
    // there; xi is therefore missing from the journal.
    EXPECT_TRUE(publisher.Desabonner(xi.Callback(), {"XICS", "TXiCours"}));
    // XICS is now empty as well, so the path no longer reaches a node that holds xi.
    EXPECT_FALSE(publisher.Desabonner(xi.Callback(), {"XICS", "TXiCours", "ApresCreation"}));
  };

  publisher.Notifier({"XICS", "TXiCours", "ApresCreation"}, nullptr);
  EXPECT_EQ(journal, (QStringList{"table:ApresCreation", "tout:XICS/TXiCours/ApresCreation"}));
  EXPECT_EQ(Arbre(publisher.Racine()), "*1");
}

// A subscription on the node being delivered waits for the next notification, while one on a node
// not yet reached takes effect during the current climb: nouveau is missing from the first
// journal, but tout, added to the root, is in it.
TEST(Publisher, UnAbonnementPendantLaLivraisonAttendLaLivraisonSuivante) {
  QStringList journal;
  TAbonneEvenements a("a", &journal), nouveau("nouveau", &journal), tout("tout", &journal);
  TPublisherTest publisher;
  publisher.Abonner(a.Callback(), {"XICS"});
  a.Action = [&](TAbonneEvenements&) {
    EXPECT_TRUE(publisher.Abonner(nouveau.Callback(), {"XICS"}));
    EXPECT_TRUE(publisher.AbonnerATout(tout.Callback()));
    // Many new children for the root while the climb is under way.
    for (int i = 0; i < 100; ++i) publisher.Abonner(nouveau.Callback(), {QString::number(i), "x"});
  };

  publisher.Notifier({"XICS", "TXiCours"}, nullptr);
  EXPECT_EQ(journal, (QStringList{"a:TXiCours", "tout:XICS/TXiCours"}))
      << "a node's callbacks are copied when the delivery reaches it";

  // Without this the second delivery would subscribe again, and the expectations on Abonner would
  // fail because the callbacks are already there.
  a.Action = nullptr;
  journal.clear();
  publisher.Notifier({"XICS", "TXiCours"}, nullptr);
  EXPECT_EQ(journal, (QStringList{"a:TXiCours", "nouveau:TXiCours", "tout:XICS/TXiCours"}));
}

// The inner delivery ends while the outer one still stands on XICS/TXiCours. Pruning at the end of
// the inner one would remove that node from under the outer climb, so it must wait for the
// outermost.
TEST(Publisher, UneLivraisonImbriqueeNElaguePasAvantLaFinDeLaLivraisonExterieure) {
  QStringList journal;
  TAbonneEvenements externe("externe", &journal), interne("interne", &journal), tout("tout", &journal);
  TPublisherTest publisher;
  publisher.AbonnerATout(tout.Callback());
  publisher.Abonner(externe.Callback(), {"XICS", "TXiCours"});
  publisher.Abonner(interne.Callback(), {"PARAMBASE", "TParametresArchivage"});
  interne.Action = [&](TAbonneEvenements& moi) {
    // Empties both branches, the one of the outer delivery included.
    publisher.Desabonner(moi.Callback(), {"PARAMBASE", "TParametresArchivage"});
    // Leaves the node of the outer delivery without a callback while that delivery is still using
    // it.
    publisher.Desabonner(externe.Callback(), {"XICS", "TXiCours"});
    // Creates a node below the one in use and brings its counter back to zero, which outside a
    // delivery would prune the branch at once.
    publisher.ActivationEvenement({"XICS", "TXiCours", "ApresCreation"}, false);
    publisher.ActivationEvenement({"XICS", "TXiCours", "ApresCreation"}, true);
  };
  externe.Action = [&](TAbonneEvenements&) { publisher.Notifier({"PARAMBASE", "TParametresArchivage"}, nullptr); };

  publisher.Notifier({"XICS", "TXiCours", "ApresCreation"}, nullptr);
  // The inner delivery runs to its end, root included, before the outer one resumes its climb.
  EXPECT_EQ(journal, (QStringList{"externe:ApresCreation", "interne:", "tout:PARAMBASE/TParametresArchivage",
                                  "tout:XICS/TXiCours/ApresCreation"}));
  EXPECT_EQ(Arbre(publisher.Racine()), "*1");
}

// The exception goes through to the caller of Notifier: the next callback of the node and the root
// are not called. The pruning takes place all the same as the exception leaves.
TEST(Publisher, UnCallbackQuiLeveArreteLaLivraisonEtLElagageAPourtantLieu) {
  QStringList journal;
  TAbonneEvenements feuille("feuille", &journal), suivant("suivant", &journal), tout("tout", &journal);
  TPublisherTest publisher;
  publisher.AbonnerATout(tout.Callback());
  publisher.Abonner(feuille.Callback(), {"XICS", "TXiCours"});
  publisher.Abonner(suivant.Callback(), {"XICS", "TXiCours"});
  feuille.Action = [&](TAbonneEvenements& moi) {
    publisher.Desabonner(moi.Callback(), {"XICS", "TXiCours"});
    // Empties the node completely, so a missing pruning would show in the tree.
    publisher.Desabonner(suivant.Callback(), {"XICS", "TXiCours"});
    throw std::runtime_error("abonné en erreur");
  };

  EXPECT_THROW(publisher.Notifier({"XICS", "TXiCours"}, nullptr), std::runtime_error);
  EXPECT_EQ(journal, QStringList{"feuille:"});
  EXPECT_EQ(Arbre(publisher.Racine()), "*1");

  journal.clear();
  // XICS was pruned, so this subscription creates it anew.
  publisher.Abonner(suivant.Callback(), {"XICS"});
  publisher.Notifier({"XICS", "TXiCours"}, nullptr);
  EXPECT_EQ(journal, (QStringList{"suivant:TXiCours", "tout:XICS/TXiCours"})) << "the publisher works as before";
}

TEST(Publisher, DetruireLePublisherLibereToutLArbreSansPrevenirLesAbonnes) {
  QStringList journal;
  // Declared outside the inner block, like the journal, so both are still there to record a call
  // made while the publisher is destroyed.
  TAbonneEvenements a("a", &journal);
  {
    TPublisherTest publisher;
    for (int i = 0; i < 20; ++i) publisher.Abonner(a.Callback(), {"XICS", QString::number(i), "ApresCreation"});
    publisher.AbonnerATout(a.Callback());
    // Adds nodes that exist through a counter alone, so that destruction meets this kind too.
    publisher.ActivationEvenement({"API", "x"}, false);
  }
  EXPECT_TRUE(journal.isEmpty());
}

// ---------------------------------------------------------------------------
// Operation vocabulary

TEST(Publisher, QuelleOperationLitLeTexteExactDeChaqueOperation) {
  // The match is exact: a different case or a trailing space gives cNotifGenerique, the same
  // answer as an unknown or empty text.
  const struct Cas {
    QString Texte;
    TypeOperation Operation;
  } cas[] = {
      {"NotifGenerique", TypeOperation::cNotifGenerique},
      {"AvantCreation", TypeOperation::cNotifAvantCreation},
      {"ApresCreation", TypeOperation::cNotifApresCreation},
      {"AvantModification", TypeOperation::cNotifAvantModification},
      {"ApresModification", TypeOperation::cNotifApresModification},
      {"AvantSuppression", TypeOperation::cNotifAvantSuppression},
      {"ApresSuppression", TypeOperation::cNotifApresSuppression},
      {"AvantSuppressionBatch", TypeOperation::cNotifAvantSuppressionBatch},
      {"apresmodification", TypeOperation::cNotifGenerique},
      {"ApresModification ", TypeOperation::cNotifGenerique},
      {"TXiCours", TypeOperation::cNotifGenerique},
      {"", TypeOperation::cNotifGenerique},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(TPublisherStd::QuelleOperation(c.Texte), c.Operation) << c.Texte.toStdString();
    // The way back from operation to text is checked where it is unique. "TXiCours" also reads as
    // cNotifGenerique, whose text is "NotifGenerique", so such rows are left out.
    if (c.Operation != TypeOperation::cNotifGenerique || c.Texte == "NotifGenerique") {
      EXPECT_EQ(TexteOperation(c.Operation), c.Texte);
    }
  }
}

// The expected values follow a signed 32-bit reading stored as unsigned: "-1" becomes 4294967295,
// whereas "4294967295" itself does not fit and gives 0. A leading "$" marks hexadecimal, a leading
// space is accepted, and trailing letters make the whole text invalid. The result 0 thus means
// either the number zero or an unreadable text.
TEST(Publisher, QuelArticleLitUnEntierOuRepondZero) {
  const struct Cas {
    QString Texte;
    uint32_t Article;
  } cas[] = {
      {"15", 15}, {"0", 0}, {"4294967295", 0}, {"-1", 4294967295u}, {"$FF", 255},
      {" 7", 7},  {"", 0},  {"abc", 0},        {"15a", 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(TPublisherStd::QuelArticle(c.Texte), c.Article) << c.Texte.toStdString();
}

// The first element gives the operation and the second the article, each read on its own:
// TXiCours/12 is generic yet keeps article 12. Later elements are ignored, so "9" does not stand
// in for the unreadable "x".
TEST(Publisher, OpEtArticleLitLOperationPuisLArticleDuCheminRecu) {
  const struct Cas {
    std::vector<QString> Chemin;
    TypeOperation Operation;
    uint32_t Article;
  } cas[] = {
      {{}, TypeOperation::cNotifGenerique, 0},
      {{"ApresCreation"}, TypeOperation::cNotifApresCreation, 0},
      {{"ApresModification", "15"}, TypeOperation::cNotifApresModification, 15},
      {{"TXiCours"}, TypeOperation::cNotifGenerique, 0},
      {{"TXiCours", "12"}, TypeOperation::cNotifGenerique, 12},
      {{"AvantSuppression", "x", "9"}, TypeOperation::cNotifAvantSuppression, 0},
  };
  for (const Cas& c : cas) {
    // Starts at a value no row expects, which proves that the function writes the article even
    // when the path has none.
    uint32_t article = 77;
    EXPECT_EQ(TPublisherStd::OpEtArticle(c.Chemin, article), c.Operation) << c.Chemin.size();
    EXPECT_EQ(article, c.Article) << c.Chemin.size();
  }
}

}  // namespace
}  // namespace ks
