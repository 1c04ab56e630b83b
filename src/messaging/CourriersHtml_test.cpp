/*
 * Exercises the mail writer, the batch sender and the SMTP settings store, from the exact bytes of
 * one message up to whole batches delivered to a real SMTP peer. The writing tests compare text in
 * memory. The server tests start a Python process, send a batch to its loopback port, then read
 * back the JSON files it wrote for the messages it stored. A send empties the batch, and its
 * result keeps the mails that were not delivered so that Reprendre can load them into a batch
 * again. The settings tests work on a registry kept in a temporary folder, and on an editor
 * callback that is static and so must be reset by the test that sets it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/objects/Exception.h"
#include "core/system/Registre.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/ProgressionTest.h"
#include "core/testing/SystemeTest.h"
#include "messaging/EnvoiCourriersHtml.h"
#include "messaging/ObjetMime.h"
#include "messaging/StockageParametresInternet.h"

namespace ks {
namespace {

using TD = TCourrierHtml::TypeDestinataire;
using TI = TResultatEnvoiCourriersHtml::TypeIssue;

// The peer: aiosmtpd on loopback, in clear (the client's own tests cover
// TLS and AUTH). Each message is parsed back by Python's email package into
// "N.json": decoded headers, the tree's media types, the HTML text, each
// leaf's file name, Content-ID and bytes (Base64), the longest line, the
// defects found. A recipient beginning with "refuse" is answered 550; with
// "coupe=N" the N-th message is stored, then the connection closed before
// any answer.
constexpr char cServeurCourriers[] = R"PY(
import asyncio, base64, email, email.policy, html as entites, json, os, sys
from aiosmtpd.smtp import SMTP

dossier = sys.argv[1]
coupe = int(sys.argv[2]) if len(sys.argv) > 2 else 0

def adresses(m, nom):
    h = m[nom]
    return [[a.display_name, a.addr_spec] for a in h.addresses] if h is not None else []

class Gestion:
    n = 0
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse"):
            return "550 Destinataire refuse"
        envelope.rcpt_tos.append(address)
        return "250 OK"
    async def handle_DATA(self, server, session, envelope):
        Gestion.n += 1
        donnees = envelope.original_content
        m = email.message_from_bytes(donnees, policy=email.policy.default)
        feuilles = []
        html = ""
        for p in m.walk():
            if p.is_multipart(): continue
            if p.get_content_type() == "text/html" and not p.get_filename():
                html = p.get_content()
            else:
                feuilles.append({"nom": p.get_filename() or "", "cid": p["Content-ID"] or "",
                                 "type": p.get_content_type(), "disposition": p.get_content_disposition() or "",
                                 "octets": base64.b64encode(p.get_payload(decode=True)).decode()})
        info = {"sujet": str(m["Subject"]), "de": adresses(m, "From"), "a": adresses(m, "To"),
                "cc": adresses(m, "Cc"), "id": m["Message-ID"], "date": str(m["Date"]),
                "types": [p.get_content_type() for p in m.walk()], "html": html, "texte": entites.unescape(html), "feuilles": feuilles,
                "rcpt": envelope.rcpt_tos,
                "ligne": max(len(l) for l in donnees.split(b"\r\n")),
                "defauts": [type(d).__name__ for p in m.walk() for d in p.defects]}
        base = os.path.join(dossier, str(Gestion.n))
        with open(base + ".eml", "wb") as f: f.write(donnees)
        with open(base + ".json", "w") as f: json.dump(info, f)
        if Gestion.n == coupe:
            server.transport.abort()
        return "250 Message accepted"

boucle = asyncio.new_event_loop()
serveur = boucle.run_until_complete(boucle.create_server(
    lambda: SMTP(Gestion(), hostname="mx.essai", decode_data=False), "127.0.0.1", 0))
print(serveur.sockets[0].getsockname()[1], flush=True)
boucle.run_forever()
)PY";

// One server process for the life of the object, with its own folder and its own message numbering
// from 1. A test must check that Port() is not 0 before it sends.
class TServeurCourriers {
 public:
  // Blocks until the script has printed its port. A failed start, a silent script or an unreadable
  // line all leave FPort at 0, which the tests assert against. ACoupe = 0 matches no message
  // number, since the script counts from 1, so the link is then left open.
  explicit TServeurCourriers(int ACoupe = 0) {
    // Standard output carries the port line and is read below; Python's errors go to the test's
    // own error stream, so a missing aiosmtpd module shows in the log.
    FProcessus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The system's interpreter, where the Debian package installed the server.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStandardPaths::findExecutable(QStringLiteral("python3"));
    // With "-c" the script's sys.argv[1] is the folder and sys.argv[2] the number of the message
    // to cut at.
    FProcessus.start(python,
                     {QStringLiteral("-c"), QString::fromUtf8(cServeurCourriers), FDossier.path(), QString::number(ACoupe)});
    if (!FProcessus.waitForStarted()) return;
    // Data may arrive in pieces, so the loop goes on until a full line is there; a wait of 20 s
    // without output, or the end of the process, ends it.
    while (!FProcessus.canReadLine() && FProcessus.waitForReadyRead(20000)) {
    }
    FPort = uint16_t(FProcessus.readLine().trimmed().toUInt());
  }
  // The script runs its loop for ever and has to be killed. FDossier is declared before
  // FProcessus, so the folder is removed after the process object is gone.
  ~TServeurCourriers() {
    FProcessus.kill();
    FProcessus.waitForFinished();
  }
  uint16_t Port() const { return FPort; }
  // The script writes "N.json" before it answers or cuts the link, so once a send has returned,
  // its stored messages are counted here.
  int NombreMessages() const {
    return int(QDir(FDossier.path()).entryList({QStringLiteral("*.json")}, QDir::Files).size());
  }
  // A missing or unreadable file gives an empty object, whose fields read as empty strings and
  // arrays; the tests therefore assert the number of messages first.
  QJsonObject Message(int ANumero) const {
    QFile f(FDossier.path() + QStringLiteral("/%1.json").arg(ANumero));
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
  }
  // The Message-IDs received, in their order.
  QStringList Identifiants() const {
    QStringList ids;
    for (int i = 1; i <= NombreMessages(); ++i) ids.append(Message(i).value("id").toString());
    return ids;
  }

 private:
  QTemporaryDir FDossier;
  QProcess FProcessus;
  uint16_t FPort = 0;
};

// Runs the action and returns the message of the Exception it throws, or an empty string when it
// throws none. Exceptions of other types pass through and fail the test.
QString MessageDe(const std::function<void()>& AAction) {
  try {
    AAction();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

// A progress display that calls back into the program at each step.
class TProgressionReentrante : public test::TProgressionTest {
  KS_CLASSE(TProgressionReentrante, test::TProgressionTest)
 public:
  // Run after the base class has recorded the step, therefore from inside the send that reports
  // it; left empty, it does nothing.
  std::function<void()> Action;
  void Progresser(uint32_t APas) override {
    TProgressionTest::Progresser(APas);
    if (Action) Action();
  }
};

// Gives the tests a cipher and a registry of their own, plus helpers for the settings and for a
// minimal mail.
class CourriersHtmlTest : public ::testing::Test {
 protected:
  // Complete and confirmed settings for the loopback peer. StartTLS is ignored because that server
  // speaks in clear.
  TypeParametresSmtp Parametres(uint16_t APort) const {
    TypeParametresSmtp p;
    p.Confirmes = true;
    p.NomServeur = QStringLiteral("127.0.0.1");
    p.PortTcpServeur = APort;
    p.NomExpediteur = QStringLiteral("Secrétariat du lycée");
    p.AdresseExpediteur = QStringLiteral("secretariat@lycee.essai");
    p.IgnorerStartTls = true;
    p.TimeOut = 10000;
    return p;
  }
  // A mail of the batch to one recipient.
  TCourrierHtml* Courrier(TEnvoiCourriersHtml& AEnvoi, const QString& ADestinataire, const QString& ATitre) {
    // The mail belongs to the batch: the pointer is not deleted here, and callers use it before
    // EnvoyerTout to add a recipient or a file.
    TCourrierHtml* c = AEnvoi.CreerCourrier();
    c->AjouterDestinataire(ADestinataire, TD::Direct);
    c->SetTitre(ATitre);
    c->SetContenuHtml(TCourrierHtml::DebutHTML(ATitre) + QStringLiteral("<p>Bonjour</p>\r\n") +
                      TCourrierHtml::FinHTML());
    return c;
  }

  test::TChiffreurValeursEssai FChiffreur;
  // Declared before FRegistre, whose initialiser reads this folder's path; members are initialised
  // in declaration order, so swapping the two would pass the path of an object not yet built.
  QTemporaryDir FDossierRegistre;
  test::TRegistreTest FRegistre{FDossierRegistre.path()};
};

// ---------------------------------------------------------------------------
// Writing

TEST_F(CourriersHtmlTest, TexteSansEtAvecPieceJointe) {
  // No server runs in this test: the settings supply the sender's name and address for the From
  // line, and the port is not used.
  TypeParametresSmtp p = Parametres(25);
  TCourrierHtml courrier(QStringLiteral("SEP"));
  courrier.AjouterDestinataire(QStringLiteral("prof@lycee.essai"), TD::Direct);
  courrier.SetTitre(QStringLiteral("Emploi du temps"));
  courrier.SetNomMailer(QStringLiteral("Produit 1.0"));
  courrier.SetIdentifiant(QStringLiteral("20261230120000.0.P@hote"));
  // A fixed date and a fixed identifier make the whole message predictable, so it can be compared
  // byte for byte.
  courrier.Finaliser(QStringLiteral("Wed, 30 Dec 2026 12:00:00 +0100"));
  courrier.SetContenuHtml(QStringLiteral("<p>x</p>"));
  // These lines are the same with and without an attachment; the MIME headers before them are what
  // changes. In the sender's name é becomes =C3=A9 and a blank =20, while the address stays
  // outside the encoded word.
  const QString entetes =
      "From: =?utf-8?Q?Secr=C3=A9tariat=20du=20lyc=C3=A9e?= <secretariat@lycee.essai>\r\n"
      "TO: prof@lycee.essai\r\n"
      "Subject: Emploi du temps\r\n"
      "Date: Wed, 30 Dec 2026 12:00:00 +0100\r\n"
      "X-Mailer: Produit 1.0\r\n"
      "Message-ID: <20261230120000.0.P@hote>\r\n";
  // With HTML alone the message is a single text/html part, and the boundary given to the
  // constructor does not appear.
  EXPECT_EQ(courrier.EntetesEtContenu(p).toStdString(),
            ("MIME-Version: 1.0\r\n"
             "Content-Type: text/html;\r\n"
             "\tcharset=\"us-ascii\"\r\n"
             "Content-Transfer-Encoding: 7bit\r\n" +
             entetes + "\r\n<p>x</p>\r\n")
                .toStdString());

  QByteArray octets("abc");
  QBuffer tampon(&octets);
  tampon.open(QIODevice::ReadOnly);
  // The mail has been written once already and can still be extended: the next writing turns it
  // into multipart/mixed. The blank in the file name becomes an underscore, and the three bytes
  // "abc" become YWJj in Base64.
  courrier.AjouterPieceJointe(&tampon, QStringLiteral("Mon rapport.PDF"));
  EXPECT_EQ(courrier.EntetesEtContenu(p).toStdString(),
            ("MIME-Version: 1.0\r\n"
             "Content-Type: multipart/mixed;\r\n"
             "\tboundary=\"SEP\"\r\n" +
             entetes +
             "\r\nThis is a multi-part message in MIME format.\r\n"
             "\r\n--SEP\r\n"
             "Content-Type: text/html;\r\n"
             "\tcharset=\"us-ascii\"\r\n"
             "Content-Transfer-Encoding: 7bit\r\n"
             "\r\n<p>x</p>\r\n"
             "\r\n--SEP\r\n"
             "Content-Type: application/octet-stream;\r\n"
             "\tname=\"Mon_rapport.PDF\"\r\n"
             "Content-Transfer-Encoding: base64\r\n"
             "Content-Description: Mon_rapport.PDF\r\n"
             "Content-Disposition: attachment;\r\n"
             "\tfilename=\"Mon_rapport.PDF\"\r\n"
             "\r\nYWJj\r\n"
             "\r\n--SEP--\r\n")
                .toStdString());
}

// EcrireLigneEntete takes a whole unencoded header line and returns it encoded and folded, with CR
// LF between the physical lines.
TEST_F(CourriersHtmlTest, LignesEntete) {
  struct TCas {
    const char* Ligne;
    const char* Attendu;
  };
  // The last two cases go together: the parameter of Content-Type moves to a line of its own after
  // the semicolon, while a semicolon in X-Essai stays where it is. The case before them shows that
  // a word without blanks is left whole past 78 columns rather than broken.
  const TCas cas[] = {
      {"Subject: Emploi du temps", "Subject: Emploi du temps"},
      // Three words joined into one encoded word, blanks and apostrophe encoded.
      {"Subject: Réunion du conseil d'été", "Subject: =?utf-8?Q?R=C3=A9union=20du=20conseil=20d=27=C3=A9t=C3=A9?="},
      // Too much plain text between two words: two encoded words.
      {"Subject: Été puis une assez longue suite de mots ordinaires puis été",
       "Subject: =?utf-8?Q?=C3=89t=C3=A9?= puis une assez longue suite de mots\r\n"
       " ordinaires puis =?utf-8?Q?=C3=A9t=C3=A9?="},
      // A double quote in an encoded word: every token holding one is encoded.
      {"TO: \"Zoé _Z_\" <z@e.essai>", "TO: =?utf-8?Q?Zo=C3=A9=20=5FZ=5F?= <z@e.essai>"},
      {"Subject: \"Zoé\" et \"Paul\"", "Subject: =?utf-8?Q?=22Zo=C3=A9=22=20et=20=22Paul=22?="},
      // Past 78 columns: folded at the last blank before them, the first word kept.
      {"Subject: =?x?= Une ligne de texte ordinaire qui passe les soixante-dix-huit colonnes",
       "Subject: =?x?= Une ligne de texte ordinaire qui passe les soixante-dix-huit\r\n colonnes"},
      {"Subject: Uneseulesuitesansblancquipasselessoixantedixhuitcolonnesmaispasneufcentquatrevingtdixhuit",
       "Subject: Uneseulesuitesansblancquipasselessoixantedixhuitcolonnesmaispasneufcentquatrevingtdixhuit"},
      {"Content-Type: text/plain; name=\"a.txt\"", "Content-Type: text/plain;\r\n\tname=\"a.txt\""},
      {"X-Essai: a ; b", "X-Essai: a ; b"},
  };
  for (const TCas& c : cas)
    EXPECT_EQ(TObjetMime::EcrireLigneEntete(QString::fromUtf8(c.Ligne)).toStdString(), c.Attendu) << c.Ligne;

  // A long accented subject: encoded words of at most 75 characters, lines
  // of at most 78, and decoding gives the subject back (Python below).
  QString sujet = QStringLiteral("Subject:");
  // Q-encoded, "élève" takes 15 characters and a joining blank 3, so the thirty words need 30 x 15
  // + 29 x 3 = 537 characters. An encoded word holds 63 at most besides its 12 of markup, so at
  // least nine are needed.
  for (int i = 0; i < 30; ++i) sujet += QStringLiteral(" élève");
  const QStringList lignes = TObjetMime::EcrireLigneEntete(sujet).split(QStringLiteral("\r\n"));
  EXPECT_GT(lignes.size(), 3);
  for (const QString& ligne : lignes) {
    EXPECT_LE(ligne.size(), 78) << ligne.toStdString();
    // Blanks inside an encoded word are written =20, so cutting at real blanks yields whole
    // encoded words and the limit is measured on each.
    for (const QString& mot : ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      EXPECT_LE(mot.size(), 75) << mot.toStdString();
  }
}

TEST_F(CourriersHtmlTest, DatesAdressesExtensions) {
  // The same UTC time in January and in July, so that the offset must follow summer time: 14:03:09
  // becomes 15:03:09 +0100 in Paris in winter and 16:03:09 +0200 in summer. New York covers the
  // negative offsets.
  const QDateTime hiver(QDate(2026, 1, 5), QTime(14, 3, 9), QTimeZone::utc());
  const QDateTime ete(QDate(2026, 7, 5), QTime(14, 3, 9), QTimeZone::utc());
  const QTimeZone paris("Europe/Paris"), newYork("America/New_York");
  EXPECT_EQ(TCourrierHtml::GetDateRfc822(hiver, paris), "Mon, 05 Jan 2026 15:03:09 +0100");
  EXPECT_EQ(TCourrierHtml::GetDateRfc822(ete, paris), "Sun, 05 Jul 2026 16:03:09 +0200");
  EXPECT_EQ(TCourrierHtml::GetDateRfc822(hiver, newYork), "Mon, 05 Jan 2026 09:03:09 -0500");
  EXPECT_EQ(TCourrierHtml::GetDateRfc822(ete, newYork), "Sun, 05 Jul 2026 10:03:09 -0400");

  // A list separated by semicolons gives one entry per address, each with the same display name.
  // The double quote and the angle brackets become underscores, D"<x> giving D__x_, because they
  // would otherwise end the quoted name or look like an address.
  EXPECT_EQ(TCourrierHtml::FormerAdresseEMail("Zoé", "D\"<x>", "z@e.essai;y@e.essai"),
            (QStringList{"\"Zoé D__x_\" <z@e.essai>", "\"Zoé D__x_\" <y@e.essai>"}));
  EXPECT_EQ(TCourrierHtml::FormerAdresseEMail("", "", "z@e.essai"), QStringList{"<z@e.essai>"});
  TCourrierHtml c(QStringLiteral("S"));
  c.AjouterDestinataire(QStringLiteral("b@e.essai"), TD::Direct);
  c.AjouterDestinataire(QStringLiteral("\"B\" <b@e.essai>"), TD::EnCopie);
  c.AjouterDestinataire(QStringLiteral("a@e.essai"), TD::EnCopieCachee);
  EXPECT_EQ(c.AdressesDestinataires(), (QStringList{"a@e.essai", "b@e.essai"}));

  struct TCas {
    const char* Nom;
    const char* Extension;
    const char* Type;
  };
  // The extension starts at the first dot, so "a.tar.gz" gives "tar.gz", and its case is kept. The
  // media type lookup is case-sensitive: "PDF" falls back to application/octet-stream where "pdf"
  // is known.
  const TCas cas[] = {{"a.pdf", "pdf", "application/pdf"},
                      {"a.PDF", "PDF", "application/octet-stream"},
                      {"a.tar.gz", "tar.gz", "application/octet-stream"},
                      {"logo.png", "png", "image/png"},
                      {"sans", "", "application/octet-stream"}};
  for (const TCas& t : cas) {
    EXPECT_EQ(TCourrierHtml::ExtraireExtension(t.Nom), t.Extension);
    EXPECT_EQ(TCourrierHtml::TypeMediaDeNom(t.Nom), t.Type);
  }
}

TEST_F(CourriersHtmlTest, HtmlEntitesEtCopie) {
  TCourrierHtml c(QStringLiteral("S"));
  c.AjouterDestinataire(QStringLiteral("a@e.essai"), TD::Direct);
  c.AjouterDestinataire(QStringLiteral("b@e.essai"), TD::EnCopieCachee);
  c.SetIdentifiant(QStringLiteral("1.P@h"));
  c.SetContenuHtml(QStringLiteral("<BODY>Élève &amp; «cours» €\nfin</BODY>"));
  // The stored section is pure ASCII: accents, guillemets and the euro sign become named entities,
  // a lone LF becomes CR LF, and an &amp; already present is not escaped a second time.
  EXPECT_EQ(c.SectionHtml()->Contenu(), "<BODY>&Eacute;l&egrave;ve &amp; &laquo;cours&raquo; &euro;\r\nfin</BODY>");
  // Reading back restores the accented letters but leaves &amp; escaped, so the result is still
  // HTML.
  EXPECT_EQ(c.ContenuHtml(), "<BODY>Élève &amp; «cours» €\r\nfin</BODY>");

  // Turns this same mail into its archive copy: the identifier gains the prefix "Copy", the
  // archive addresses replace the recipients of every kind, and the former recipients survive only
  // as text in the body. The original must therefore have been sent before this call.
  c.CreerCopieDeSauvegarde(QStringLiteral("archive@e.essai;autre@e.essai"),
                           QDateTime(QDate(2026, 12, 30), QTime(8, 5)));
  EXPECT_EQ(c.Identifiant(), "Copy1.P@h");
  EXPECT_EQ(c.Destinataires(TD::Direct), (QStringList{"archive@e.essai", "autre@e.essai"}));
  EXPECT_TRUE(c.Destinataires(TD::EnCopieCachee).isEmpty());
  const QString barre = QString(80, QLatin1Char('='));
  // The banner takes the place of the opening BODY tag, which comes back in lower case, while the
  // closing tag keeps its own. The Cc line is written even though there was no such recipient.
  EXPECT_EQ(c.ContenuHtml().toStdString(),
            ("<body>" + barre + "<br>\r\nMail envoyé le mer. 30/12/2026 08:05 aux destinataires suivants :<br>\r\n"
             "A: a@e.essai<br>\r\nCc: <br>\r\nCci: b@e.essai<br>\r\n" + barre +
             "<br>\r\n<br>\r\nÉlève &amp; «cours» €\r\nfin</BODY>")
                .toStdString());
}

TEST_F(CourriersHtmlTest, FautesDuCourrier) {
  TypeParametresSmtp p = Parametres(25);
  struct TCas {
    std::function<void(TCourrierHtml&)> Preparer;
    const char* Message;
  };
  // Each case prepares a single fault and gives the message expected for it. Line breaks are
  // refused in the subject, in a custom header, in a recipient and in a file name; the message
  // quotes the refused value whole, line break included.
  const TCas cas[] = {
      {[](TCourrierHtml& c) { c.SetTitre("Objet\r\nBcc: x@y.essai"); },
       "En-tête de courrier invalide : Objet\r\nBcc: x@y.essai"},
      {[](TCourrierHtml& c) { c.AjouterEntetePersonnalise("X-A: 1\nX-B: 2"); },
       "En-tête de courrier invalide : X-A: 1\nX-B: 2"},
      {[](TCourrierHtml& c) { c.AjouterDestinataire("\"A\nB\" <a@e.essai>", TD::EnCopie); },
       "En-tête de courrier invalide : \"A\nB\" <a@e.essai>"},
      {[](TCourrierHtml& c) { c.AjouterPieceJointe(nullptr, "a\r\n.txt"); },
       "En-tête de courrier invalide : a\r\n.txt"},
      {[](TCourrierHtml& c) { c.AjouterDestinataire("sans-arobase", TD::Direct); },
       "Adresse électronique invalide : sans-arobase"},
      {[](TCourrierHtml& c) { c.AjouterDestinataire("a b@e.essai", TD::Direct); },
       "Adresse électronique invalide : a b@e.essai"},
      {[](TCourrierHtml& c) { c.AjouterDestinataire("\"A\" <a@e.essai", TD::Direct); },
       "Adresse électronique invalide : \"A\" <a@e.essai"},
      {[](TCourrierHtml& c) { c.AjouterDestinataire("<a@e.essai> <b@e.essai>", TD::EnCopieCachee); },
       "Adresse électronique invalide : <a@e.essai> <b@e.essai>"},
      {[](TCourrierHtml& c) { c.AjouterFichierJoint("/nulle/part/bulletin.pdf"); },
       "La pièce jointe bulletin.pdf n'a pas pu être lue : No such file or directory"},
  };
  for (const TCas& t : cas) {
    // A new mail with one good recipient for each case, so that the prepared fault is the only one
    // and a missing recipient cannot be the cause.
    TCourrierHtml c(QStringLiteral("S"));
    c.AjouterDestinataire(QStringLiteral("ok@e.essai"), TD::Direct);
    // Called outside MessageDe on purpose: the setters must accept the faulty value without
    // throwing, and the fault comes out when the mail is written. A batch can then report it for
    // that mail alone.
    t.Preparer(c);
    EXPECT_EQ(MessageDe([&] { c.EntetesEtContenu(p); }).toStdString(), t.Message);
  }
}

// ---------------------------------------------------------------------------
// Through the server

TEST_F(CourriersHtmlTest, LuParLePaquetEmail) {
  TServeurCourriers serveur;
  ASSERT_NE(serveur.Port(), 0);
  QTemporaryDir dossier;
  // Binary contents that text handling would damage: the PNG signature holds CR LF and a lone LF,
  // and the other file is mostly zero bytes. Its 5003 bytes make 6672 Base64 characters, so
  // leaving them on one line would break the 998 limit checked below.
  const QByteArray logo = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3000, '\x7f');
  const QByteArray bulletin = QByteArray(5000, '\0') + "fin";
  QFile f(dossier.path() + QStringLiteral("/Bulletin trimestre.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bulletin);
  // Closed now so that the bytes are on disk when AjouterFichierJoint's path is read.
  f.close();

  TEnvoiCourriersHtml envoi(QStringLiteral("Produit Essai"), QStringLiteral("Produit Essai 1.0"));
  const QString noms[] = {QStringLiteral("Zoé"), QStringLiteral("Jérôme")};
  for (const QString& prenom : noms) {
    TCourrierHtml* c = envoi.CreerCourrier();
    c->AjouterDestinataire(TCourrierHtml::FormerAdresseEMail(prenom, QStringLiteral("Lefèvre \"Dit\""),
                                                             QStringLiteral("eleve@lycee.essai")),
                           TD::Direct);
    c->AjouterDestinataire(QStringLiteral("parent@lycee.essai"), TD::EnCopie);
    c->SetTitre(QStringLiteral("Réunion parents-professeurs de l'été pour ") + prenom);
    c->SetContenuHtml(TCourrierHtml::DebutHTML(QStringLiteral("Réunion")) +
                      QStringLiteral("<img src=\"cid:logo\"><p>Chère famille de %1, rendez-vous à 18 h ; « À "
                                     "bientôt » &amp; merci.</p>\n")
                          .arg(prenom) +
                      TCourrierHtml::FinHTML());
    // The buffer dies at the end of each turn, before EnvoyerTout, so the mail has to take the
    // image's bytes during the call. The last argument is the Content-ID that "cid:logo" refers to
    // in the HTML.
    QBuffer image;
    image.setData(logo);
    image.open(QIODevice::ReadOnly);
    c->AjouterImageIncorporee(&image, QStringLiteral("logo.png"), QStringLiteral("logo"));
    c->AjouterFichierJoint(f.fileName());
  }
  Ptr<IResultat> resultat = envoi.EnvoyerTout(Parametres(serveur.Port()), nullptr, nullptr);
  ASSERT_FALSE(resultat->EstErreur()) << resultat->GetMessage().toStdString();
  EXPECT_EQ(resultat->GetMessage(), "Les 2 courriers électroniques ont été envoyés avec succès.");
  // The batch gives up its mails on sending, so the same object can take a new batch.
  EXPECT_EQ(envoi.NombreCourriersHtml(), 0);
  ASSERT_EQ(serveur.NombreMessages(), 2);
  std::set<QString> ids;
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    const QJsonObject m = serveur.Message(i);
    const QString& prenom = noms[i - 1];
    EXPECT_EQ(m["sujet"].toString(), QStringLiteral("Réunion parents-professeurs de l'été pour ") + prenom);
    EXPECT_EQ(m["de"].toArray()[0].toArray()[0].toString(), "Secrétariat du lycée");
    // The quotes around "Dit" were replaced by underscores when the address was formed.
    EXPECT_EQ(m["a"].toArray()[0].toArray()[0].toString(), prenom + QStringLiteral(" Lefèvre _Dit_"));
    EXPECT_EQ(m["a"].toArray()[0].toArray()[1].toString(), "eleve@lycee.essai");
    EXPECT_EQ(m["cc"].toArray()[0].toArray()[1].toString(), "parent@lycee.essai");
    // The envelope holds the direct recipient and the copy, one RCPT each.
    EXPECT_EQ(m["rcpt"].toArray().size(), 2);
    // The script walks the tree depth first: the HTML and its image sit together in
    // multipart/related, and the attached file stands beside that group in multipart/mixed.
    EXPECT_EQ(m["types"].toArray(), QJsonArray({"multipart/mixed", "multipart/related", "text/html", "image/png",
                                                "application/pdf"}));
    // "texte" is the HTML with its entities decoded by the script, hence the bare & here; "html"
    // still holds the entities, which is why the next check finds no è in it.
    EXPECT_TRUE(m["texte"].toString().contains(
        QStringLiteral("Chère famille de %1, rendez-vous à 18 h ; « À bientôt » & merci.").arg(prenom)))
        << m["html"].toString().toStdString();
    EXPECT_FALSE(m["html"].toString().contains(QStringLiteral("è")));
    const QJsonArray feuilles = m["feuilles"].toArray();
    ASSERT_EQ(feuilles.size(), 2);
    EXPECT_EQ(feuilles[0].toObject()["cid"].toString(), "<logo>");
    EXPECT_EQ(feuilles[0].toObject()["disposition"].toString(), "inline");
    EXPECT_EQ(QByteArray::fromBase64(feuilles[0].toObject()["octets"].toString().toLatin1()), logo);
    EXPECT_EQ(feuilles[1].toObject()["nom"].toString(), "Bulletin_trimestre.pdf");
    EXPECT_EQ(feuilles[1].toObject()["disposition"].toString(), "attachment");
    EXPECT_EQ(QByteArray::fromBase64(feuilles[1].toObject()["octets"].toString().toLatin1()), bulletin);
    EXPECT_LE(m["ligne"].toInt(), 998);
    EXPECT_EQ(m["defauts"].toArray(), QJsonArray());
    ids.insert(m["id"].toString());
  }
  EXPECT_EQ(ids.size(), 2u);
}

// Three mails, the second refused at RCPT; copies; the outcomes.
TEST_F(CourriersHtmlTest, LotAvecRefusEtCopies) {
  TServeurCourriers serveur;
  ASSERT_NE(serveur.Port(), 0);
  TypeParametresSmtp p = Parametres(serveur.Port());
  p.ConserverUneCopie = true;
  p.AdresseDesCopies = QStringLiteral("archive@lycee.essai");
  TEnvoiCourriersHtml envoi(QStringLiteral("Produit Essai"), QStringLiteral("Produit Essai 1.0"));
  auto progression = Nouveau<test::TProgressionTest>();
  // The test keeps its own reference to the display so that it can read the counters after the
  // send.
  envoi.SetProgression(progression.get());
  Courrier(envoi, QStringLiteral("a@lycee.essai"), QStringLiteral("Un"));
  Courrier(envoi, QStringLiteral("refuse@lycee.essai"), QStringLiteral("Deux"));
  Courrier(envoi, QStringLiteral("c@lycee.essai"), QStringLiteral("Trois"));
  Ptr<IResultat> resultat = envoi.EnvoyerTout(p, nullptr, nullptr);
  EXPECT_TRUE(resultat->EstErreur());
  // The wording follows the counts: plural for the two sent, singular for the one refused, then
  // the address concerned.
  EXPECT_EQ(resultat->GetMessage().toStdString(),
            "2 courriers électroniques sur 3 ont été envoyés avec succès.\r\n"
            "Un courrier électronique sur 3 n'a pas pu être envoyé.\r\n"
            "Le destinataire concerné est refuse@lycee.essai.");
  // Sub-results are made for failures only; the two successes appear in the detail's issues
  // instead.
  ASSERT_EQ(resultat->NbResultats(), 1);
  EXPECT_TRUE(resultat->GetResultats()[0]->GetMessage().contains("550 Destinataire refuse"));
  // For three mails the maximum is 2 and the final value 3; the two copies sent as well add no
  // step.
  EXPECT_EQ(progression->Max, 2u);
  EXPECT_EQ(progression->Valeur, 3u);
  auto* detail = TResultatEnvoiCourriersHtml::Detail(resultat.get());
  ASSERT_TRUE(detail);
  const QString partie = envoi.PartieVariable();
  ASSERT_EQ(detail->Issues().size(), 3u);
  const TI attendues[] = {TI::ieEnvoye, TI::ieRefuse, TI::ieEnvoye};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(detail->Issues()[size_t(i)].Issue, attendues[i]) << i;
    // An identifier is the batch's variable part, the mail's index from 0, then the product name
    // with its blank turned into an underscore. The refused mail has used up index 1, so the third
    // mail bears 2.
    EXPECT_TRUE(detail->Issues()[size_t(i)].Identifiant.startsWith(partie + QString::number(i) + ".Produit_Essai@"));
  }
  // Each sent mail followed by its copy.
  ASSERT_EQ(serveur.NombreMessages(), 4);
  const QStringList ids = serveur.Identifiants();
  // mid(1) drops the opening bracket: "<X>" gives "<CopyX>", which ties the copy to the mail just
  // before it.
  EXPECT_EQ(ids[1], "<Copy" + ids[0].mid(1));
  EXPECT_EQ(ids[3], "<Copy" + ids[2].mid(1));
  EXPECT_NE(ids[0], ids[2]);
  // The copy goes to the archive address alone; the first recipient does not receive the mail
  // twice.
  EXPECT_EQ(serveur.Message(2)["rcpt"].toArray(), QJsonArray({"archive@lycee.essai"}));
  EXPECT_TRUE(serveur.Message(2)["texte"].toString().contains(
      QRegularExpression("<body>={80}<br>\r?\nMail envoyé le .* aux destinataires suivants :<br>\r?\nA: a@lycee.essai")));

  // A refused copy changes nothing.
  p.AdresseDesCopies = QStringLiteral("refuse-archive@lycee.essai");
  Courrier(envoi, QStringLiteral("d@lycee.essai"), QStringLiteral("Quatre"));
  resultat = envoi.EnvoyerTout(p, nullptr, nullptr);
  EXPECT_FALSE(resultat->EstErreur());
  EXPECT_EQ(resultat->GetMessage(), "Le courrier électronique a été envoyé avec succès.");
  EXPECT_EQ(serveur.NombreMessages(), 5);
}

TEST_F(CourriersHtmlTest, ListeVideReentreeSansServeur) {
  TEnvoiCourriersHtml envoi(QStringLiteral("P"), QStringLiteral("P 1"));
  // The empty batch is answered with its own message rather than a connection error, so the list
  // is checked before the server is contacted.
  Ptr<IResultat> vide = envoi.EnvoyerTout(Parametres(1), nullptr, nullptr);
  EXPECT_TRUE(vide->EstErreur());
  EXPECT_EQ(vide->GetMessage(), "Il n'y a aucun courrier électronique à envoyer.");
  EXPECT_EQ(TResultatEnvoiCourriersHtml::Detail(vide.get()), nullptr);

  // No server: a port that was just free.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and bind lets the kernel pick a free one; getsockname then tells
  // which. The socket is closed without ever listening, so a connection to that port is refused.
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t taille = sizeof adresse;
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
  ASSERT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &taille), 0);
  const uint16_t port = ntohs(adresse.sin_port);
  close(s);
  Courrier(envoi, QStringLiteral("a@lycee.essai"), QStringLiteral("Un"));
  Courrier(envoi, QStringLiteral("b@lycee.essai"), QStringLiteral("Deux"));
  Ptr<IResultat> resultat = envoi.EnvoyerTout(Parametres(port), nullptr, nullptr);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_TRUE(resultat->GetMessage().startsWith("Connexion impossible au serveur SMTP")) << resultat->GetMessage().toStdString();
  // A single sub-result for the whole session, not one per mail: with no connection, no mail was
  // tried, hence the zero sends and zero failures below.
  ASSERT_EQ(resultat->NbResultats(), 1);
  auto* detail = TResultatEnvoiCourriersHtml::Detail(resultat.get());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->NombreEnvois() + detail->NombreEchecs(), 0);
  EXPECT_EQ(detail->GetMessage(), "Aucun courrier électronique n'a été envoyé");
  // The two mails have moved from the batch into the result, which holds them for a later retry.
  EXPECT_EQ(detail->NombreCourriersRetenus(), 2);
  EXPECT_EQ(envoi.NombreCourriersHtml(), 0);

  // Re-entry: a send started while one runs is refused.
  TServeurCourriers serveur;
  ASSERT_NE(serveur.Port(), 0);
  auto progression = Nouveau<TProgressionReentrante>();
  QString refus;
  // Runs in the middle of the outer send. MessageDe catches the refusal, so the exception does not
  // reach that outer send, which must still deliver its two mails.
  progression->Action = [&] { refus = MessageDe([&] { envoi.EnvoyerTout(Parametres(serveur.Port()), nullptr, nullptr); }); };
  envoi.SetProgression(progression.get());
  // Must come before resultat is assigned again: detail is a plain pointer into the result that
  // resultat holds at this point.
  envoi.Reprendre(*detail, false);
  resultat = envoi.EnvoyerTout(Parametres(serveur.Port()), nullptr, nullptr);
  EXPECT_EQ(refus, "Erreur interne (réentrance)");
  EXPECT_FALSE(resultat->EstErreur()) << resultat->GetMessage().toStdString();
  EXPECT_EQ(serveur.NombreMessages(), 2);
}

// Five mails, three of them faulty: two delivered, three errors; then a
// server cutting the link after storing a mail: uncertain, the rest not
// sent, and the retry delivers each mail once.
TEST_F(CourriersHtmlTest, FautesEtReprise) {
  // Declared outside the block because the same batch object serves again with the second server,
  // after the first one has been stopped.
  TEnvoiCourriersHtml envoi(QStringLiteral("P"), QStringLiteral("P 1"));
  {
    TServeurCourriers serveur;
    ASSERT_NE(serveur.Port(), 0);
    Courrier(envoi, QStringLiteral("a@lycee.essai"), QStringLiteral("Un"));
    Courrier(envoi, QStringLiteral("b@lycee.essai"), QStringLiteral("Deux\r\nBcc: espion@ailleurs.essai"));
    Courrier(envoi, QStringLiteral("c@lycee.essai"), QStringLiteral("Trois"))->AjouterDestinataire("x y", TD::EnCopie);
    Courrier(envoi, QStringLiteral("d@lycee.essai"), QStringLiteral("Quatre"))->AjouterFichierJoint("/nulle/part/x.pdf");
    Courrier(envoi, QStringLiteral("e@lycee.essai"), QStringLiteral("Cinq"));
    Ptr<IResultat> resultat = envoi.EnvoyerTout(Parametres(serveur.Port()), nullptr, nullptr);
    EXPECT_EQ(resultat->GetMessage().toStdString(),
              "2 courriers électroniques sur 5 ont été envoyés avec succès.\r\n"
              "3 courriers électroniques sur 5 n'ont pas pu être envoyés.\r\n"
              "Les destinataires concernés sont :\r\n\tb@lycee.essai\r\n\tc@lycee.essai\r\n\td@lycee.essai\r\n\tx y");
    ASSERT_EQ(resultat->NbResultats(), 3);
    EXPECT_TRUE(resultat->GetResultats()[0]->GetMessage().startsWith("En-tête de courrier invalide : "));
    EXPECT_EQ(resultat->GetResultats()[1]->GetMessage(), "Adresse électronique invalide : x y");
    EXPECT_TRUE(resultat->GetResultats()[2]->GetMessage().startsWith("La pièce jointe x.pdf n'a pas pu être lue : "));
    // A faulty mail does not stop the batch: the fifth still leaves after three refusals, and the
    // server numbers it 2.
    ASSERT_EQ(serveur.NombreMessages(), 2);
    EXPECT_EQ(serveur.Message(1)["sujet"].toString(), "Un");
    EXPECT_EQ(serveur.Message(2)["sujet"].toString(), "Cinq");
  }

  // The third message is stored and the link cut before the answer, so the client cannot know
  // whether it was accepted.
  TServeurCourriers serveur(3);
  ASSERT_NE(serveur.Port(), 0);
  for (int i = 1; i <= 5; ++i) Courrier(envoi, QStringLiteral("n%1@lycee.essai").arg(i), QString::number(i));
  const Ptr<IResultat> coupe = envoi.EnvoyerTout(Parametres(serveur.Port()), nullptr, nullptr);
  EXPECT_TRUE(coupe->EstErreur());
  auto* detail = TResultatEnvoiCourriersHtml::Detail(coupe.get());
  ASSERT_TRUE(detail);
  // After a lost link the detail is nested inside the result of the session, so it has to be
  // reached through Detail and not by treating the result itself as the detail.
  ASSERT_NE(detail, coupe.get()) << "a lost link is a failure of the session";
  ASSERT_EQ(detail->Issues().size(), 5u);
  const TI attendues[] = {TI::ieEnvoye, TI::ieEnvoye, TI::ieIncertain, TI::ieNonEnvoye, TI::ieNonEnvoye};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(detail->Issues()[size_t(i)].Issue, attendues[i]) << i;
  EXPECT_EQ(detail->NombreEnvois(), 2);
  EXPECT_EQ(serveur.NombreMessages(), 3);
  // The uncertain mail and the two not sent; those already delivered are not kept, so a retry
  // cannot send them again.
  EXPECT_EQ(detail->NombreCourriersRetenus(), 3);

  // The retry takes the mails not sent, the uncertain one only when asked.
  TEnvoiCourriersHtml reprise(QStringLiteral("P"), QStringLiteral("P 1"));
  // Reprendre moves the mails out of the detail: the first call takes the two not sent, and the
  // second finds none, so a repeated request does not double them.
  EXPECT_EQ(reprise.Reprendre(*detail, false), 2);
  EXPECT_EQ(reprise.Reprendre(*detail, false), 0);
  // The server still listens after the cut and goes on counting: the retried mails are its
  // messages 4 and 5, past the number at which it cuts.
  const Ptr<IResultat> resultat = reprise.EnvoyerTout(Parametres(serveur.Port()), nullptr, nullptr);
  EXPECT_FALSE(resultat->EstErreur()) << resultat->GetMessage().toStdString();
  ASSERT_EQ(serveur.NombreMessages(), 5);
  const QStringList ids = serveur.Identifiants();
  EXPECT_EQ(std::set<QString>(ids.begin(), ids.end()).size(), 5u);
  EXPECT_EQ(serveur.Message(4)["sujet"].toString(), "4");
  EXPECT_EQ(serveur.Message(5)["sujet"].toString(), "5");
  // A retried mail keeps the identifier recorded at the first attempt, although another batch
  // object sends it.
  EXPECT_EQ(ids[3], "<" + detail->Issues()[3].Identifiant + ">");
  EXPECT_EQ(detail->NombreCourriersRetenus(), 1);
  // The uncertain mail is handed over only with true, since the server may have it already; here
  // it does, as message 3.
  EXPECT_EQ(reprise.Reprendre(*detail, true), 1);
}

// ---------------------------------------------------------------------------
// The settings store

TEST_F(CourriersHtmlTest, StockageParametres) {
  // The editor is static and outlives a test, so it is cleared before the case that needs none.
  TStockageParametresInternet::DefinirEditeurParametres({});
  const QString cle = QLatin1String(TClientSmtp::cCleParametresSmtp);
  // First start: the defaults, incomplete; no editor: the send is abandoned.
  TypeParametresSmtp p = Parametres(587);
  TStockageParametresInternet::ChargerParametresSmtp(p);
  EXPECT_FALSE(p.Confirmes);
  EXPECT_EQ(p.PortTcpServeur, 25);
  EXPECT_EQ(p.TimeOut, 10000u);
  EXPECT_TRUE(p.TousEnCopieCachee);
  EXPECT_TRUE(p.NomServeur.isEmpty());
  EXPECT_TRUE(p.SontIncomplets());
  try {
    TStockageParametresInternet::ObtenirParametresSmtpComplets(p);
    ADD_FAILURE() << "no EAbort";
  } catch (const EAbort& e) {
    EXPECT_EQ(e.Message(), "Les paramètres d'envoi des e-mails sont incomplets.");
  }

  // Round trip, the secrets enciphered only.
  TypeParametresSmtp ecrit = Parametres(465);
  ecrit.AdresseReponse = QStringLiteral("vie-scolaire@lycee.essai");
  ecrit.ConserverUneCopie = true;
  ecrit.AdresseDesCopies = QStringLiteral("archive@lycee.essai");
  ecrit.TousEnCopieCachee = false;
  ecrit.AvecAuthentification = true;
  ecrit.Identifiant.SetValeurEnClair(QStringLiteral("secretariat"));
  ecrit.MotDePasse.SetValeurEnClair(QStringLiteral("Pa$$wörd-Tr3s-Secret"));
  ecrit.TLSImplicite = true;
  ecrit.IgnorerStartTls = false;
  ecrit.TimeOut = 30000;
  TStockageParametresInternet::EnregistrerParametresSmtp(ecrit);
  TRegistre registre;
  // Written directly under the same key, after the save; the client's own reader must find it
  // there.
  registre.EcrireUserClef(cle, QLatin1String(TClientSmtp::cValeurCertificatServeur), QStringLiteral("/etc/ca.pem"));
  TypeParametresSmtp lu;
  TStockageParametresInternet::ChargerParametresSmtp(lu);
  EXPECT_TRUE(lu.Confirmes);
  EXPECT_EQ(lu.NomServeur, ecrit.NomServeur);
  EXPECT_EQ(lu.PortTcpServeur, 465);
  EXPECT_EQ(lu.NomExpediteur, ecrit.NomExpediteur);
  EXPECT_EQ(lu.AdresseReponse, ecrit.AdresseReponse);
  EXPECT_TRUE(lu.ConserverUneCopie);
  EXPECT_EQ(lu.AdresseDesCopies, ecrit.AdresseDesCopies);
  EXPECT_FALSE(lu.TousEnCopieCachee);
  EXPECT_TRUE(lu.AvecAuthentification);
  // The enciphered form itself is compared, so saving and loading carry it over unchanged.
  EXPECT_EQ(lu.Identifiant.FValeurChiffree, ecrit.Identifiant.FValeurChiffree);
  EXPECT_EQ(lu.MotDePasse.GetValeurEnClair(), "Pa$$wörd-Tr3s-Secret");
  EXPECT_TRUE(lu.TLSImplicite);
  EXPECT_FALSE(lu.IgnorerStartTls);
  EXPECT_EQ(lu.TimeOut, 30000u);
  EXPECT_FALSE(lu.SontIncomplets());
  EXPECT_EQ(TClientSmtp::LireCertificatServeurStocke(ecrit.NomServeur), "/etc/ca.pem");
  QFile fichier(FRegistre.FichierUtilisateur());
  struct stat etat {};
  ASSERT_EQ(stat(QFile::encodeName(fichier.fileName()).constData(), &etat), 0);
  // The mask drops the file type bits; the file holding the secrets must be readable and writable
  // by its owner alone.
  EXPECT_EQ(etat.st_mode & 0777, 0600u);
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  const QByteArray contenu = fichier.readAll();
  // A plain ASCII piece of the password, found whatever the encoding of its accented letter.
  EXPECT_FALSE(contenu.contains("Tr3s")) << contenu.toStdString();
  // The line end matters: the sender's address also begins with "secretariat" and is stored in
  // clear, so the bare word would match even with the identifier enciphered.
  EXPECT_FALSE(contenu.contains("secretariat\n")) << contenu.toStdString();
  fichier.close();
  // A complete store asks nothing.
  TypeParametresSmtp complet;
  // The editor is still empty here, so incomplete settings would throw EAbort as they did at the
  // start.
  TStockageParametresInternet::ObtenirParametresSmtpComplets(complet);
  EXPECT_EQ(complet.NomServeur, ecrit.NomServeur);

  // An older version's values: read, enciphered again, not confirmed; the
  // editor validates them and the new values are written.
  QFile::remove(FRegistre.FichierUtilisateur());
  registre.EcrireUserValeurs(cle, {{"NomServeur", "mx.lycee.essai"},
                                   {"PortIpServeur", "25"},
                                   {"NomExpediteur", "Vie scolaire"},
                                   {"AdresseExpediteur", "vs@lycee.essai"},
                                   {"AvecAuthentification", "1"},
                                   {"Identifiant", "vieille"},
                                   {"MotDePasseCrypte", test::TChiffreurValeursEssai::BlocAncien("AncienMdp", 28)}});
  ASSERT_FALSE(registre.WasError()) << registre.ErrorMessage().toStdString();
  TypeParametresSmtp ancien;
  TStockageParametresInternet::ChargerParametresSmtp(ancien);
  EXPECT_FALSE(ancien.Confirmes);
  EXPECT_EQ(ancien.NomServeur, "mx.lycee.essai");
  EXPECT_EQ(ancien.Identifiant.GetValeurEnClair(), "vieille");
  EXPECT_EQ(ancien.MotDePasse.GetValeurEnClair(), "AncienMdp");
  // The older values hold no time-out, so the default applies.
  EXPECT_EQ(ancien.TimeOut, 10000u);
  int editions = 0;
  // Stands in for the user: it confirms the settings as loaded and returns true to accept them. It
  // captures a local counter by reference, so it has to be removed before the test ends.
  TStockageParametresInternet::DefinirEditeurParametres([&](TypeParametresSmtp& AParametres) {
    ++editions;
    AParametres.Confirmes = true;
    return true;
  });
  TypeParametresSmtp valide;
  TStockageParametresInternet::ObtenirParametresSmtpComplets(valide);
  EXPECT_EQ(editions, 1);
  TStockageParametresInternet::DefinirEditeurParametres({});
  TypeParametresSmtp relu;
  TStockageParametresInternet::ChargerParametresSmtp(relu);
  // Read from the store into a new object, which shows that the accepted settings were saved and
  // not just returned to the caller.
  EXPECT_TRUE(relu.Confirmes);
  EXPECT_EQ(relu.MotDePasse.GetValeurEnClair(), "AncienMdp");
  // The password now also exists under the current name, with the older entry no longer the only
  // source.
  EXPECT_FALSE(registre.LireUserOctets(cle, "MotDePasseChiffre").isEmpty());
}

}  // namespace
}  // namespace ks
