// The journal consultation page over loopback through the server's own
// socket: the pages as texts, the switches saved, a file served, deleted,
// the refusals (another address, an unknown action or journal, a name that
// leaves the folder or is not listed) and the escaping of what the page
// echoes.
#include "http/journals/ConsultationJournalHttp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/application/DossiersSpeciaux.h"
#include "core/text/Xml.h"
#include "http/journals/JournauxHttp.h"
#include "http/journals/ListeJournauxHttp.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/EvenementsHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/testing/ClientHttpEssai.h"

namespace ks {
namespace {

using test::TReponseHttpEssai;

// The server's root; the handler is registered under "/log.html" relative to it, and cPage is the
// two joined. The links expected in the pages carry this full path.
constexpr char cRacineConsultation[] = "/ks/administration/serveur";
constexpr char cPage[] = "/ks/administration/serveur/log.html";

// Each test gets its own folder, settings file, three journals and running server, so switching or
// deleting in one test does not reach another.
class ConsultationJournalHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Temp.isValid());
    QFile store(Fichier);
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    // An empty but well-formed document, the starting point into which the switches are later
    // saved.
    store.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT/>");
    store.close();
    Stockage = Nouveau<TPersistanceParametresApplicatif>(Fichier, nullptr);
    Liste = std::make_unique<TListeJournauxHttp>(Stockage.get());
    const QString dossier = Temp.path() + QStringLiteral("/Journaux/Console/");
    // The path has a folder and an extension but no base name: the files written below as
    // "Traces/<name>.txt" are the ones this journal lists.
    Traces = NouveauDetenu<TTraceHttpCommun>(QStringLiteral("Console_Traces"), dossier + QStringLiteral("Traces/.txt"),
                                             true, 5, true, QString());
    Evenements = NouveauDetenu<TJournalHttpEvenementsStats>(
        QStringLiteral("Console_Evenements"), dossier + QStringLiteral("Evenements/.log"), true, 5, true, QString());
    // The fifth argument is false here and true for the other two; the tests expect no switch link
    // for this journal and no effect from "a=activer".
    Fixe = NouveauDetenu<TTraceHttpICS>(QStringLiteral("Console_TracesICS"), dossier + QStringLiteral("TracesICS/.txt"),
                                        true, 5, false, QString());
    // "TRACES" is the element looked up in the settings file once the journal has been switched
    // on. The other two journals are given an empty name.
    Liste->AjouterJournal(Traces.get(), QStringLiteral("TRACES"));
    Liste->AjouterJournal(Evenements.get(), QString());
    Liste->AjouterJournal(Fixe.get(), QString());
    // The names are chosen for their cases: one with a blank that must not be listed, one with "&"
    // and "=" that must be encoded in links and escaped as text, and "secret.txt" one level above
    // the journals' folders, which must stay out of reach.
    for (const auto& [chemin, texte] :
         {std::pair{"Traces/2026-12-29.txt", "GET /a HTTP/1.1"}, std::pair{"Traces/2026-12-30.txt", "GET /b HTTP/1.1"},
          std::pair{"Traces/mauvais nom.txt", "x"}, std::pair{"Traces/x&y=1.txt", "y"},
          std::pair{"Evenements/2026-12.log", "<journal/>"}, std::pair{"secret.txt", "dehors"}})
      Ecrire(dossier + QString::fromUtf8(chemin), texte);
    Demarrer(Liste.get());
  }
  // The server goes first because it was given a bare pointer to the dispatcher.
  void TearDown() override {
    Serveur.reset();
    Aiguilleur.reset();
  }
  // May be called again within a test to serve another list: the running server is stopped before
  // the dispatcher it points to is replaced. AListe has to outlive the requests made to it.
  void Demarrer(TListeJournauxHttp* AListe) {
    Serveur.reset();
    Aiguilleur = NouveauDetenu<TAiguilleurHttp>();
    // No sessions are passed, so no login is required and these tests depend on the address check
    // alone.
    Aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/log.html",
                               std::make_unique<TTraitementRequeteConsultationJournalHttp>(AListe));
    Serveur = NouveauDetenu<TServeurConnexionHttp>(QStringLiteral("http://127.0.0.1:0%1/").arg(cRacineConsultation),
                                                   nullptr, false, Aiguilleur.get(), nullptr, &Journaux);
    Serveur->SetRacine(QString::fromLatin1(cRacineConsultation));
    Serveur->SetServiceActif(true);
    ASSERT_NE(Serveur->PortEcoute(), 0);
  }
  // Returns void because the ASSERT macros need it. A failure leaves only this function; the
  // caller goes on.
  static void Ecrire(const QString& AChemin, const QByteArray& ATexte) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(AChemin).path()));
    QFile fichier(AChemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(ATexte);
  }
  // GET log.html with AParametres, from ASource.
  TReponseHttpEssai Get(const QByteArray& AParametres, const char* ASource = "127.0.0.1",
                        const QByteArray& AEntetes = {}) {
    TReponseHttpEssai reponse;
    // The request is written by hand, so each header in AEntetes must bring its own "\r\n"; the
    // last "\r\n" is the blank line that ends the headers.
    const QByteArray requete = "GET " + QByteArray(cPage) + (AParametres.isEmpty() ? "" : "?" + AParametres) +
                               " HTTP/1.1\r\nHost: essai\r\n" + AEntetes + "\r\n";
    test::ExecuterPendantBoucleHttp([&] {
      test::TConnexionHttpEssai connexion(Serveur->PortEcoute(), ASource);
      // If sending fails the reply stays as constructed, and the comparisons in the test then
      // report it.
      if (connexion.Envoyer(requete)) reponse = connexion.Lire(false);
    });
    return reponse;
  }
  QString CheminTrace(const char* ANom) const {
    return Temp.path() + QStringLiteral("/Journaux/Console/Traces/") + QString::fromUtf8(ANom);
  }

  // Declared first because the initialiser of Fichier reads its path. Members are destroyed in
  // reverse order: the server and dispatcher before the journals, the journals before the list
  // that refers to them, and the folder last.
  QTemporaryDir Temp;
  QString Fichier = Temp.path() + QStringLiteral("/config.xcfg");
  Ptr<IPersistanceParametresApplicatif> Stockage;
  std::unique_ptr<TListeJournauxHttp> Liste;
  Detenu<TTraceHttpCommun> Traces;
  Detenu<TJournalHttpEvenementsStats> Evenements;
  Detenu<TTraceHttpICS> Fixe;
  Detenu<TAiguilleurHttp> Aiguilleur;
  TGestionnaireJournauxHttp Journaux;
  Detenu<TServeurConnexionHttp> Serveur;
};

TEST_F(ConsultationJournalHttp, LaListeDesJournauxEtLeursInterrupteurs) {
  // The two administrable journals are put in opposite states, so one page shows both forms of the
  // switch link.
  Traces->SetActif(false);
  Evenements->SetActif(true);
  // The expected order is by name, not by insertion: Console_Evenements comes first although
  // Console_Traces was added before it.
  const QByteArray liste =
      "<B>Journaux disponibles : </B><BR>"
      "- <a href=/ks/administration/serveur/log.html?n=Console_Evenements><B>Console_Evenements</B></a> - Le journal est "
      "activé. Cliquez <a href=/ks/administration/serveur/log.html?n=Console_Evenements&a=desactiver>ici</a> pour le "
      "désactiver.<BR>"
      "- <a href=/ks/administration/serveur/log.html?n=Console_Traces><B>Console_Traces</B></a> - Le journal est "
      "désactivé. Cliquez <a href=/ks/administration/serveur/log.html?n=Console_Traces&a=activer>ici</a> pour "
      "l'activer.<BR>"
      "- <a href=/ks/administration/serveur/log.html?n=Console_TracesICS><B>Console_TracesICS</B></a> - Le journal est "
      "désactivé.<BR>";
  const TReponseHttpEssai reponse = Get({});
  ASSERT_EQ(reponse.Statut, 200);
  EXPECT_EQ(reponse.Corps, liste);

  // Switched on, saved, and the list offers to switch it off.
  const TReponseHttpEssai active = Get("n=Console_Traces&a=activer");
  EXPECT_EQ(active.Statut, 200);
  EXPECT_TRUE(Traces->GetActif());
  EXPECT_TRUE(active.Corps.contains("?n=Console_Traces&a=desactiver>ici</a>")) << active.Corps.data();
  // A second object opened on the same file reads what was really written; asking Stockage would
  // only show the state in memory.
  Ptr<IPersistanceParametresApplicatif> relu = Nouveau<TPersistanceParametresApplicatif>(Fichier, nullptr);
  EXPECT_EQ(relu->GetRacine().PremierElementEnfant(QStringLiteral("TRACES")).PremierElementEnfant(QStringLiteral("ACTIF")).Texte(),
            QStringLiteral("1"));
  EXPECT_EQ(Get("n=Console_Traces&a=desactiver").Statut, 200);
  EXPECT_FALSE(Traces->GetActif());

  // An unknown action: 406 with no text on an administrable journal; on
  // another, the list and nothing changed.
  const TReponseHttpEssai inconnue = Get("n=Console_Traces&a=purger");
  EXPECT_EQ(inconnue.Statut, 406);
  EXPECT_TRUE(inconnue.Corps.isEmpty()) << inconnue.Corps.data();
  const TReponseHttpEssai fixe = Get("n=Console_TracesICS&a=activer");
  EXPECT_EQ(fixe.Statut, 200);
  EXPECT_FALSE(Fixe->GetActif());
  EXPECT_TRUE(fixe.Corps.startsWith("<B>Journaux disponibles : </B><BR>"));

  // No journal listed.
  TListeJournauxHttp vide(nullptr);
  // The server restarts on an empty list that has no settings behind it.
  Demarrer(&vide);
  EXPECT_EQ(Get({}).Corps, "Aucun journaux trouvé");
}

TEST_F(ConsultationJournalHttp, LesFichiersDUnJournalLusEtEffaces) {
  // "mauvais nom" is absent although its file exists. "x&y=1" appears in both forms: "x%26y%3D1"
  // in the links, "x&amp;y=1" as text.
  const QByteArray fichiers =
      "Journal : <B>Console_Traces</B><BR>"
      "- <a href=/ks/administration/serveur/log.html?n=Console_Traces&d=2026-12-29>log du 2026-12-29</a> (<a "
      "href=/ks/administration/serveur/log.html?n=Console_Traces&a=effacer&d=2026-12-29>effacer</a> ce log)<BR>"
      "- <a href=/ks/administration/serveur/log.html?n=Console_Traces&d=2026-12-30>log du 2026-12-30</a> (<a "
      "href=/ks/administration/serveur/log.html?n=Console_Traces&a=effacer&d=2026-12-30>effacer</a> ce log)<BR>"
      "- <a href=/ks/administration/serveur/log.html?n=Console_Traces&d=x%26y%3D1>log du x&amp;y=1</a> (<a "
      "href=/ks/administration/serveur/log.html?n=Console_Traces&a=effacer&d=x%26y%3D1>effacer</a> ce log)<BR>"
      "<BR><a href=/ks/administration/serveur/log.html>Revenir aux journaux</a>";
  EXPECT_EQ(Get("n=Console_Traces").Corps, fichiers);
  // No file was written for this journal, which gives the message for an empty list, still
  // followed by the way back.
  EXPECT_EQ(Get("n=Console_TracesICS").Corps,
            "Journal : <B>Console_TracesICS</B><BR>Aucun fichier trouvé<BR><a "
            "href=/ks/administration/serveur/log.html>Revenir aux journaux</a>");

  // A file as it is, in its journal's type, never cached.
  const TReponseHttpEssai trace = Get("n=Console_Traces&d=2026-12-30");
  ASSERT_EQ(trace.Statut, 200);
  EXPECT_EQ(trace.Corps, "GET /b HTTP/1.1");
  EXPECT_EQ(trace.Entete("Content-Type"), "text/plain; charset=UTF-8");
  EXPECT_EQ(trace.Entete("Cache-Control"), "no-cache");
  // The date in 2100 is later than the file's, so a handler that honoured the header could answer
  // 304 with no body. A full 200 shows that EstModifie overrides it.
  const TReponseHttpEssai evenements = Get("n=Console_Evenements&d=2026-12", "127.0.0.1",
                                           "If-Modified-Since: Fri, 01 Jan 2100 00:00:00 GMT\r\n");
  ASSERT_EQ(evenements.Statut, 200) << "always whole";
  EXPECT_EQ(evenements.Corps, "<journal/>");
  EXPECT_EQ(evenements.Entete("Content-Type"), "text/xml; charset=UTF-8");
  EXPECT_EQ(Get("n=Console_Traces&d=x%26y%3D1").Corps, "y");

  // Deleted, and no longer listed.
  const TReponseHttpEssai efface = Get("n=Console_Traces&a=effacer&d=2026-12-29");
  EXPECT_EQ(efface.Statut, 200);
  EXPECT_FALSE(QFile::exists(CheminTrace("2026-12-29.txt")));
  EXPECT_TRUE(efface.Corps.startsWith("Journal : <B>Console_Traces</B><BR>- <a "
                                      "href=/ks/administration/serveur/log.html?n=Console_Traces&d=2026-12-30>"))
      << efface.Corps.data();

  // Names the page does not list: neither read nor deleted.
  for (const QByteArray& d : {QByteArray("..%2Fsecret"), QByteArray("../secret"), QByteArray("..%5Csecret"),
                              QByteArray("mauvais%20nom"), QByteArray("2026-12-29"), QByteArray("absent")}) {
    // "2026-12-29" is among the names because it was deleted just above: it is no longer listed,
    // so it is treated like a name that never existed.
    EXPECT_EQ(Get("n=Console_Traces&d=" + d).Statut, 404) << d.data();
    // The reply is not examined, since a refused deletion still returns the list of files; the two
    // files checked after the loop are the proof.
    Get("n=Console_Traces&a=effacer&d=" + d);
  }
  EXPECT_TRUE(QFile::exists(Temp.path() + QStringLiteral("/Journaux/Console/secret.txt")));
  EXPECT_TRUE(QFile::exists(CheminTrace("mauvais nom.txt")));

  // A journal that is not listed: 404 with no text (through the file
  // handler with a file name).
  for (const QByteArray& parametres :
       {QByteArray("n=Inconnu"), QByteArray("n=%3Cscript%3E"), QByteArray("n=console_traces")}) {
    // "console_traces" differs from a real name only by case, so journal names are matched
    // exactly. The script tag must not come back in the body, which is empty.
    const TReponseHttpEssai reponse = Get(parametres);
    EXPECT_EQ(reponse.Statut, 404) << parametres.data();
    EXPECT_TRUE(reponse.Corps.isEmpty()) << parametres.data();
  }
  EXPECT_EQ(Get("n=Inconnu&d=2026-12-30").Statut, 404);
}

TEST_F(ConsultationJournalHttp, SeulementDeLaMachineElleMeme) {
  EXPECT_EQ(Get({}, "127.0.0.2").Statut, 403);
  // No proxy is trusted at this point, so the header does not change who the client is.
  EXPECT_EQ(Get({}, "127.0.0.2", "X-Forwarded-For: 127.0.0.1\r\n").Statut, 403);
  EXPECT_EQ(Get("n=Console_Traces&a=activer", "127.0.0.2").Statut, 403);
  // The refusal comes before the action is applied: the journal stays off.
  EXPECT_FALSE(Traces->GetActif());
  EXPECT_EQ(Get({}).Statut, 200);

  // Through a trusted proxy on the machine: the sender is elsewhere.
  TReglagesServeurHttp reglages;
  // The same local address now counts as a proxy, and the request that was answered with 200 just
  // above is refused once it carries the forwarding header, even though that header names
  // 127.0.0.1.
  reglages.ProxiesConfiance = QStringLiteral("127.0.0.1");
  Serveur->SetReglages(reglages);
  EXPECT_EQ(Get({}, "127.0.0.1", "X-Forwarded-For: 127.0.0.1\r\n").Statut, 403);
}

}  // namespace
}  // namespace ks
