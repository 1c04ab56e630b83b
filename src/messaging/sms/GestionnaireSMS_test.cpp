/*
 * Runs the SMS manager against a local Python gateway over TLS and checks both ends: the requests
 * the gateway decrypted and stored, and what the manager made of its answers. The fixture starts
 * the gateway once for its suite, then gives each test fresh options, an empty request folder and
 * the mode "ok"; a test steers the answers by rewriting the mode file. The plain tests need no
 * gateway: they check the cipher, the choice of version, the documents built and the URLs. The
 * options are one global that the managers read, so a test that changes them has to leave them
 * reset for the next.
 */
#include "messaging/sms/GestionnaireSMS.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/OptionsWrapper.h"
#include "core/http/ClientHttp.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/text/Xml.h"
#include "messaging/sms/CryptageSMS.h"
#include "messaging/sms/JournalException.h"
#include "messaging/testing/PairsTlsEssai.h"

namespace ks {
namespace {

// The gateway, python3's HTTP server over TLS, with its own cipher written
// from CryptageSMS.h. Each request's clear body is kept as <dossier>/N.xml;
// the answer follows the text of <dossier>/mode:
//   ok: REPONSE 0 and, per SMS asked, STATUT 1 and COUT 0.07;
//   refus: REPONSE 7 with a MESSAGE; sans: no REPONSE; v30: a 3.0 root;
//   clair: a body without the marker; 500: an HTML page in a 500;
//   lent: as ok after 1.5 s.
// A request that is not an ISO-8859-1 "RARA" document with the header's
// attributes in their order is answered REPONSE 99 with what was wrong.
constexpr char cPasserelle[] = R"PY(
import http.server, ssl, sys, os, time, xml.etree.ElementTree as ET

GRAINE, ADDEND, MULT, MARQUEUR = 0x5A3C, 0x3A17, 0xB1F3, b"QSM\x01"
def suivant(etat, c): return (ADDEND - ((etat + c) & 0xFFFF) * MULT) & 0xFFFF
def crypter(clair):
    etat, sortie = GRAINE, bytearray(MARQUEUR)
    for p in clair:
        c = p ^ (etat >> 8); sortie.append(c); etat = suivant(etat, c)
    return bytes(sortie)
def decrypter(flux):
    if flux[:4] != MARQUEUR: raise ValueError("marqueur")
    etat, sortie = GRAINE, bytearray()
    for c in flux[4:]:
        sortie.append(c ^ (etat >> 8)); etat = suivant(etat, c)
    return bytes(sortie)

ENTETE = ["VERSION", "CLIENT", "ETABLISSEMENT", "PRODUIT", "VERSIONPRODUIT", "SOUSVERSION", "RELEASE",
          "SOUSRELEASE", "IDENTUTILISATEUR", "NOMUTILISATEUR", "CATEGORIESMSTYPE", "IPLOCALE", "NOMSMSTYPE"]
dossier = sys.argv[3]

class Passerelle(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *a): pass
    def repondre(self, statut, corps, type_="application/octet-stream"):
        self.send_response(statut)
        self.send_header("Content-Type", type_)
        self.send_header("Content-Length", str(len(corps)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(corps)
        self.close_connection = True
    def do_POST(self):
        corps = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        mode = open(os.path.join(dossier, "mode")).read().strip()
        clair = decrypter(corps)
        n = len([f for f in os.listdir(dossier) if f.endswith(".xml")]) + 1
        open(os.path.join(dossier, "%d.xml" % n), "wb").write(clair)
        faute = ""
        if not clair.startswith(b'<?xml version="1.0" encoding="ISO-8859-1"?>'): faute = "declaration"
        racine = ET.fromstring(clair)
        if racine.tag != "RARA" or list(racine.attrib)[:len(ENTETE)] != ENTETE: faute = "entete"
        if self.headers.get("Content-Type") != "application/octet-stream": faute = "type"
        version = racine.get("VERSION")
        if mode == "500":
            return self.repondre(500, b"<html><body>Erreur interne</body></html>", "text/html")
        if mode == "clair":
            return self.repondre(200, b"<RARA/>")
        if mode == "lent": time.sleep(1.5)
        if mode == "v30": version = "3.0"
        reponse = ET.Element("RARA", {"VERSION": version})
        if faute:
            ET.SubElement(reponse, "REPONSE").text = "99"
            ET.SubElement(reponse, "MESSAGE").text = faute
        elif mode == "refus":
            ET.SubElement(reponse, "REPONSE").text = "7"
            ET.SubElement(reponse, "MESSAGE").text = "Crédit épuisé"
        elif mode != "sans":
            ET.SubElement(reponse, "REPONSE").text = "0"
            for sms in racine.iter("SMS"):
                ET.SubElement(reponse, "SMS", {"PNSMID": sms.get("PNSMID"), "TEL": sms.get("TEL"),
                                              "STATUT": "1", "ERREUR": "", "COUT": "0.07"}).text = sms.text
        self.repondre(200, crypter(ET.tostring(reponse, encoding="ISO-8859-1")))

serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Passerelle)
serveur.daemon_threads = True
contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexte.load_cert_chain(sys.argv[1], sys.argv[2])
serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
print(serveur.server_address[1], flush=True)
serveur.serve_forever()
)PY";

using test::EcrireFichierEssai;
using test::LireFichierEssai;

// The errors handed to the journal.
class TJournalEssai : public TObjetInterfacable, public virtual IJournalException {
  KS_CLASSE(TJournalEssai, TObjetInterfacable)
  KS_INTERFACES(IJournalException)
 public:
  TJournalEssai() : TObjetInterfacable(true) {}
  // Both routines store "operation|text" in one line, so a test can check the operation and the
  // start of the message with a single comparison.
  void JournaliserException(const Exception& AException, const QString& AOperation) override {
    Lignes.append(AOperation + u'|' + AException.Message());
  }
  void JournaliserErreur(const QString& ATexte, const QString& AOperation) override {
    Lignes.append(AOperation + u'|' + ATexte);
  }
  QStringList Lignes;
};

// A test authority made by the openssl command, the gateway's certificate it
// signed for 127.0.0.1, and the gateway; the options name them.
class GestionnaireSMS : public ::testing::Test {
 protected:
  // Runs once for the suite, since making certificates and starting Python for each test would be
  // slow. The three arguments are read by the script as sys.argv[1] to [3]: certificate, key, then
  // the folder of requests and mode.
  static void SetUpTestSuite() {
    Dossier = new QTemporaryDir;
    const QString d = Dossier->path() + u'/';
    QDir().mkpath(d + "passerelle");
    // Leaving here keeps Pair null and Port 0, so each test then stops at the ASSERT_TRUE of SetUp
    // instead of running without a gateway.
    if (!test::CreerAutoriteEssai(Dossier->path())) return;
    Pair = new test::TPairPythonEssai(cPasserelle, {d + "serveur.pem", d + "serveur.key", d + "passerelle"});
    // The script binds port 0, so the system picks a free port, which the script prints once it is
    // listening; a fixed number could clash with another process.
    Port = Pair->Port();
  }
  // The gateway goes before the folder it was given. Deleting is also right after a failed start,
  // where Pair is still null.
  static void TearDownTestSuite() {
    delete Pair;
    delete Dossier;
    Pair = nullptr;
    Dossier = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(Port) << "the gateway did not start";
    // Drops whatever an earlier test left in the global options before the test server is
    // described.
    InitialiserOptionsCommunProduits();
    TypeOptionsCommunProduitsSMS& o = OptionsCommunProduits.SMS;
    o.ModeTest = true;
    o.NomServeurTest = QStringLiteral("127.0.0.1");
    o.PortServeurTest = Port;
    // The gateway's certificate is signed by this authority, which no system store knows; without
    // it the TLS exchange is refused, as FluxIllisibleEtEchecs checks.
    o.AutoriteServeurTest = Dossier->path() + "/ca.pem";
    // The script names a request after the number of .xml files present plus one. Three files left
    // by an earlier test would make the next request 4.xml and be counted by Recues as well.
    QDir passerelle(Passerelle());
    for (const QString& f : passerelle.entryList({"*.xml"}, QDir::Files)) passerelle.remove(f);
    // The script opens the mode file on each POST, so it has to exist before the first request.
    Mode("ok");
  }
  // The options outlive the fixture: without this reset, the plain tests would find the test
  // server still configured.
  void TearDown() override { InitialiserOptionsCommunProduits(); }

  static QString Passerelle() { return Dossier->path() + "/passerelle"; }
  // Takes effect at the next request, with no restart, because the script reads the file again
  // each time.
  static void Mode(const char* AMode) { EcrireFichierEssai(Passerelle() + "/mode", AMode); }
  // The requests the gateway received, in order.
  static QStringList Recues() {
    // Numbers are tried from 1 until one is missing, so the list follows the order of arrival. The
    // bytes are decoded as Latin-1 to match the encoding the documents declare; "é" is the single
    // byte E9 there.
    QStringList recues;
    for (int n = 1; QFile::exists(Passerelle() + QStringLiteral("/%1.xml").arg(n)); ++n)
      recues.append(QString::fromLatin1(LireFichierEssai(Passerelle() + QStringLiteral("/%1.xml").arg(n))));
    return recues;
  }
  // The accents in the user's name put the ISO-8859-1 encoding to the test. The label and category
  // are the same as those of Sms(), so these messages do not depart from their header.
  static TypeEnteteSMS Entete() {
    TypeEnteteSMS e;
    e.NoClient = "12345";
    e.NoEtablissement = "1234567A";
    e.Produit = "ZOL";
    e.Version = 2026;
    e.NomUtilConnecte = "Hélène";
    e.LibelleSMSType = "Absence";
    e.NomCategorieSMSType = "Vie scolaire";
    return e;
  }
  static TypeInfosSMS Sms(int AIndice) {
    TypeInfosSMS s;
    s.ID = QStringLiteral("id%1").arg(AIndice);
    // The index is padded to eight digits after "06", which gives ten-digit numbers that differ
    // from one message to the next: 7 gives 0600000007 and 249 gives 0600000249.
    s.Telephone = QStringLiteral("06%1").arg(AIndice, 8, 10, QChar(u'0'));
    s.MessageSMS = QStringLiteral("Message %1 à l'élève").arg(AIndice);
    s.LibelleSMSType = "Absence";
    s.NomCategorieSMSType = "Vie scolaire";
    return s;
  }

  // Static because GoogleTest makes a new fixture object for each test, while the folder and the
  // gateway serve the whole suite.
  static QTemporaryDir* Dossier;
  static test::TPairPythonEssai* Pair;
  static uint16_t Port;
};
QTemporaryDir* GestionnaireSMS::Dossier = nullptr;
test::TPairPythonEssai* GestionnaireSMS::Pair = nullptr;
// Zero means that no gateway is running; SetUp relies on it.
uint16_t GestionnaireSMS::Port = 0;

TEST(CryptageSMS, AllerRetourEtMarqueur) {
  // An empty stream, a short one, and 3000 identical high bytes, long enough for the 16-bit state
  // of the cipher to wrap many times.
  for (const QByteArray& clair : {QByteArray(), QByteArray("<RARA/>"), QByteArray(3000, '\xE9')}) {
    QByteArray flux = clair;
    CrypterFluxSMS(flux);
    EXPECT_TRUE(flux.startsWith("QSM\x01"));
    // The cipher replaces each byte by one byte, so the four bytes of the marker are the whole
    // difference: 7 bytes become 11.
    EXPECT_EQ(flux.size(), clair.size() + 4);
    // The empty text is left out because nothing follows its marker: both sides would be empty and
    // therefore equal.
    if (!clair.isEmpty()) EXPECT_NE(flux.mid(4), clair);
    DecrypterFluxSMS(flux);
    EXPECT_EQ(flux, clair);
  }
  // Three ways to lack the marker: no bytes at all, fewer than four, and enough bytes that begin
  // otherwise.
  for (const QByteArray& mauvais : {QByteArray(), QByteArray("QSM"), QByteArray("<RARA/>")}) {
    QByteArray flux = mauvais;
    try {
      DecrypterFluxSMS(flux);
      ADD_FAILURE() << mauvais.toStdString();
    } catch (const EMauvaisFormat& e) {
      EXPECT_EQ(e.Message(), "Format de flux incorrect.");
      // A refused stream is left as it was, so the caller can still quote the bytes received in
      // its error.
      EXPECT_EQ(flux, mauvais);
    }
  }
}

TEST(ChoixGestionnaireSMS, ParVersion) {
  InitialiserOptionsCommunProduits();
  // Version 0, the value of an unset option, gives the same manager as 40. The request paths do
  // not depend on the version.
  for (auto [version, attendue] : {std::pair{0, "4.0"}, std::pair{40, "4.0"}, std::pair{30, "3.0"}}) {
    OptionsCommunProduits.SMS.VersionGestionnaireSMS = version;
    std::unique_ptr<TGestionnaireSMS> g = TGestionnaireSMS::Creer(false);
    EXPECT_EQ(g->VersionRARA(), attendue);
    EXPECT_EQ(g->RequeteEnvoiSMS(), "/requetes_entrantes/req_sms.php");
    EXPECT_EQ(g->RequeteMajGlobaleSMS(), "/4DACTION/RARA_REQUETE_MAJGLOBALE");
  }
  // An unknown version is refused when the manager is made, before any document or exchange, and
  // the message names the number found in the options.
  OptionsCommunProduits.SMS.VersionGestionnaireSMS = 35;
  try {
    TGestionnaireSMS::Creer();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Version 35 du serveur de SMS inexistante");
  }
  // No gateway is configured by default: nothing goes anywhere.
  OptionsCommunProduits.SMS.VersionGestionnaireSMS = 0;
  QString texte;
  EXPECT_FALSE(TesterEnvoiSMS(texte));
  EXPECT_EQ(texte, "L'envoi de SMS est impossible\r\nAucun serveur de SMS n'est configuré.");
  InitialiserOptionsCommunProduits();
}

TEST(ConstructionSMS, ListeMajEtMajGlobale) {
  InitialiserOptionsCommunProduits();
  std::unique_ptr<TGestionnaireSMS> g = TGestionnaireSMS::Creer(false);
  const TypeEnteteSMS entete = [] {
    TypeEnteteSMS e;
    e.NoClient = "1";
    e.LibelleSMSType = "Absence";
    e.NomCategorieSMSType = "Vie scolaire";
    return e;
  }();
  g->ConstruireEntete(entete);
  // Six entries that each depart in one way: a text that is too long, another label, no
  // identifier, no telephone number, no text, another category.
  TArrayInfosSMS tab(6);
  for (int i = 0; i < 6; ++i) {
    tab[i].ID = QStringLiteral("i%1").arg(i);
    tab[i].Telephone = "0600000000";
    tab[i].MessageSMS = "texte";
    tab[i].LibelleSMSType = "Absence";
    tab[i].NomCategorieSMSType = "Vie scolaire";
  }
  tab[0].MessageSMS = QString(200, u'é');
  tab[1].LibelleSMSType = "Retard";
  tab[2].ID.clear();
  tab[3].Telephone.clear();
  tab[4].MessageSMS.clear();
  tab[5].NomCategorieSMSType = "Cantine";
  EXPECT_TRUE(g->ConstruireListeSMS(entete, 0, tab, 6));
  const std::vector<TNoeudXml> sms = g->Document()->ElementDocument().ElementsEnfants("SMS");
  // Entries 2, 3 and 4 are refused, so the elements 0, 1 and 2 come from entries 0, 1 and 5. The
  // assertion is fatal because the lines below index the list.
  ASSERT_EQ(sms.size(), 3u);
  // The text of 200 characters is cut to 160; the entry is still kept, with the same status as the
  // others that were accepted.
  EXPECT_EQ(sms[0].Texte(), QString(160, u'é'));
  // The model's name and category are written on a message when they differ from the header's.
  // Entry 0 repeats the header's values and so carries neither; entry 1 has "Retard" against
  // "Absence" and carries its own.
  EXPECT_FALSE(sms[0].AAttribut("NOMMODELESMS"));
  EXPECT_FALSE(sms[0].AAttribut("CATEGORIEMODELESMS"));
  // The recipient's name was never set, yet the attribute is there: an unset value does not remove
  // it.
  EXPECT_TRUE(sms[0].AAttribut("NOMDESTINATAIRE"));
  EXPECT_EQ(sms[1].Attribut("NOMMODELESMS"), "Retard");
  EXPECT_EQ(sms[2].Attribut("CATEGORIEMODELESMS"), "Cantine");
  EXPECT_EQ(sms[2].Attribut("CODEGENREDESTINATAIRE"), "0");
  // Expected status and error by entry: -2 with no error for those placed in the document, -4 with
  // the reason for those refused. The statuses are written into the caller's table while the
  // document is built, before anything is sent.
  const std::vector<std::pair<int32_t, QString>> statuts = {
      {-2, ""}, {-2, ""}, {-4, "ID manquant"}, {-4, "Numéro de téléphone manquant"}, {-4, "Message vide"}, {-2, ""}};
  for (size_t i = 0; i < tab.size(); ++i) {
    EXPECT_EQ(tab[i].CodeStatut, statuts[i].first) << i;
    EXPECT_EQ(tab[i].Erreur, statuts[i].second) << i;
  }
  // Nothing valid in the range: nothing added.
  g->ConstruireEntete(entete);
  EXPECT_FALSE(g->ConstruireListeSMS(entete, 2, tab, 3));

  g->ConstruireEntete(entete);
  // Covers entries 1, 2 and 3. Entry 3 was refused for sending because it has no telephone number,
  // but a status request takes it: an identifier is enough here.
  g->ConstruireMajSMS(1, 3, tab);
  const std::vector<TNoeudXml> maj = g->Document()->ElementDocument().PremierElementEnfant("MAJ").ElementsEnfants();
  ASSERT_EQ(maj.size(), 2u);  // the one without identifier is left out
  EXPECT_EQ(maj[0].Attribut("PNSMID"), "i1");
  EXPECT_EQ(maj[1].Attribut("PNSMID"), "i3");

  g->ConstruireEntete(entete);
  // The second date shows that the day comes first, since 24 cannot be a month; the first shows
  // that the day and month are padded to two digits.
  g->ConstruireMajGlobale(EncodeDate(2026, 9, 1), EncodeDate(2026, 12, 24));
  const TNoeudXml globale = g->Document()->ElementDocument().PremierElementEnfant("MAJ_GLOBALE");
  EXPECT_EQ(globale.Attribut("DATE_DEBUT"), "01/09/2026");
  EXPECT_EQ(globale.Attribut("DATE_FIN"), "24/12/2026");
}

TEST_F(GestionnaireSMS, EnvoiEnPaquetsEtStatuts) {
  std::unique_ptr<TGestionnaireSMS> g = TGestionnaireSMS::Creer();
  TArrayInfosSMS tab;
  // With 250 messages and packets of 100, the last packet is a partial one: 100, 100, then 50.
  for (int i = 0; i < 250; ++i) tab.push_back(Sms(i));
  QString texte;
  EXPECT_EQ(g->EnvoyerTableauSMS(Entete(), tab, texte), CRSS_OK) << texte.toStdString();
  const QStringList recues = Recues();
  ASSERT_EQ(recues.size(), 3);
  // Counting "<SMS " with its space finds opening tags that carry attributes, so closing tags are
  // not counted.
  for (auto [i, nombre] : {std::pair{0, 100}, std::pair{1, 100}, std::pair{2, 50}})
    EXPECT_EQ(recues[i].count("<SMS "), nombre) << i;
  // The attributes are matched as one run of text, which checks their order as well as their
  // values. The version, set as the number 2026, appears as plain digits.
  EXPECT_TRUE(recues[0].contains("CLIENT=\"12345\" ETABLISSEMENT=\"1234567A\" PRODUIT=\"ZOL\" VERSIONPRODUIT=\"2026\""));
  EXPECT_TRUE(recues[0].contains("NOMUTILISATEUR=\"Hélène\""));  // read as ISO-8859-1 bytes
  // The loop covers the whole table, so the answers to all three packets must have been brought
  // back to their own entries, not just the first one.
  for (const TypeInfosSMS& s : tab) {
    EXPECT_EQ(s.CodeStatut, 1);
    EXPECT_DOUBLE_EQ(s.Cout, 0.07);
  }

  // The statuses read back, in packets of 50 identifiers.
  for (TypeInfosSMS& s : tab) s.CodeStatut = 0;
  EXPECT_EQ(g->RecupererListeDeSMS(Entete(), tab, texte), CRSS_OK);
  // The folder still holds the three sending requests; 250 identifiers in packets of 50 add five
  // more.
  EXPECT_EQ(Recues().size(), 3 + 5);
  EXPECT_TRUE(Recues().last().contains("<MAJ>"));
  // The last entry travels in the fifth packet. The gateway answers for SMS elements at any depth,
  // so those inside MAJ get a status too.
  EXPECT_EQ(tab[249].CodeStatut, 1);
}

TEST_F(GestionnaireSMS, ReponsesDeLaPasserelle) {
  // A null Texte stands for the assistance message declared below, while an empty one means that
  // the text must really be empty.
  struct Cas {
    const char* Mode;
    int Version;
    bool Ok;
    const char* Texte;
  };
  const QString assistance = "Veuillez contacter l'assistance technique de Quarn Solvane.";
  // The mode "v30" answers with a 3.0 root whatever was asked, so it fails for the 4.0 manager,
  // with an empty text, and passes for the 3.0 one. The mode "lent" checks that an answer delayed
  // by 1.5 s is still waited for.
  for (const Cas& c : {Cas{"ok", 40, true, ""}, Cas{"ok", 30, true, ""},
                       Cas{"refus", 40, false, "Erreur inconnue (7). Le Serveur de SMS a répondu \"Crédit épuisé\"."},
                       Cas{"sans", 30, false, nullptr}, Cas{"v30", 40, false, ""}, Cas{"v30", 30, true, ""},
                       Cas{"lent", 40, true, ""}}) {
    // Set before Creer, which picks the manager from this option.
    OptionsCommunProduits.SMS.VersionGestionnaireSMS = c.Version;
    std::unique_ptr<TGestionnaireSMS> g = TGestionnaireSMS::Creer();
    Mode(c.Mode);
    g->ConstruireEntete(Entete());
    g->Echanger(g->RequeteMajSMS(), "a.xml", "b.xml");
    // The starting values are chosen to be wrong for one outcome or the other: a success has to
    // empty the "x", and a failure has to replace CRSS_OK.
    CodeRetourServeurSMS code = CRSS_OK;
    QString texte = "x";
    EXPECT_EQ(g->LaReponseEstOK(code, texte), c.Ok) << c.Mode << c.Version;
    EXPECT_EQ(code, c.Ok ? CRSS_OK : CRSS_Erreur);
    EXPECT_EQ(texte, c.Texte ? QString::fromUtf8(c.Texte) : assistance) << c.Mode << c.Version;
  }
  // The SMS test tells the gateway's refusal.
  OptionsCommunProduits.SMS.VersionGestionnaireSMS = 0;
  // The same refusal as in the table, now seen through TesterEnvoiSMS, which puts its own sentence
  // and a line break before the gateway's text.
  Mode("refus");
  QString texte;
  EXPECT_FALSE(TesterEnvoiSMS(texte));
  EXPECT_EQ(texte, "L'envoi de SMS est impossible\r\nErreur inconnue (7). Le Serveur de SMS a répondu \"Crédit épuisé\".");
  Mode("ok");
  EXPECT_TRUE(TesterEnvoiSMS(texte));
  EXPECT_EQ(texte, "La communication avec le serveur de SMS a pu être établie à partir de ce poste");
  const QString test = Recues().last();
  // TesterEnvoiSMS is given no header, so the identity seen here does not come from Entete().
  EXPECT_TRUE(test.contains("CLIENT=\"12345\" ETABLISSEMENT=\"1234567A\" PRODUIT=\"ZOL\""));
  // The trial request carries no message, so checking the connection does not send an SMS to
  // anyone.
  EXPECT_FALSE(test.contains("<SMS"));
}

TEST_F(GestionnaireSMS, FluxIllisibleEtEchecs) {
  // The journal is registered under the identifier of its interface, so the free routine
  // JournaliserErreur finds it during the exchange.
  Ptr<TJournalEssai> journal = Nouveau<TJournalEssai>();
  TSingletonDictionnaireExtensions::AjouterExtension(IJournalException::IID, static_cast<IJournalException*>(journal.get()));
  // One mode answers 200 with an unencrypted body, the other an HTTP 500 with an HTML page. Both
  // must end in the same format error, since neither body starts with the marker.
  for (const char* mode : {"clair", "500"}) {
    // Emptied on each round so that the count of one below applies to this exchange alone.
    journal->Lignes.clear();
    Mode(mode);
    std::unique_ptr<TGestionnaireSMS> g = TGestionnaireSMS::Creer();
    g->ConstruireEntete(Entete());
    try {
      g->Echanger(g->RequeteMajSMS(), "a.xml", "b.xml");
      ADD_FAILURE() << mode;
    } catch (const EMauvaisFormat& e) {
      EXPECT_EQ(e.Message(), "Format de flux incorrect.");
    }
    ASSERT_EQ(journal->Lignes.size(), 1) << mode;
    // Only the start is compared: the rest of the line describes the stream received, which
    // differs between the two modes.
    EXPECT_TRUE(journal->Lignes[0].startsWith(
        "EnvoyerRequeteHttpViaClientHttp ()|Erreur \"Format de flux incorrect.\", en essayant de décrypter le flux : ("))
        << journal->Lignes[0].toStdString();
    if (QLatin1String(mode) == "500") EXPECT_TRUE(journal->Lignes[0].contains("(text/html) \"<html><body>Erreur interne"));
    // No answer: the document is inactive.
    CodeRetourServeurSMS code;
    QString texte;
    // The manager can still be questioned after the exception: it reports that the server does not
    // answer, and does not take the request it built for an answer.
    EXPECT_FALSE(g->LaReponseEstOK(code, texte));
    EXPECT_TRUE(texte.startsWith("Le serveur de SMS ne répond pas.\r\n"));
  }
  // Unregistered before the local journal goes out of scope, so later tests do not find it in the
  // dictionary.
  TSingletonDictionnaireExtensions::SupprimerExtension(IJournalException::IID);

  // The gateway's certificate is verified: without its authority it is refused.
  OptionsCommunProduits.SMS.AutoriteServeurTest.clear();
  Mode("ok");
  // Counted beforehand because the two requests of the loop are already in the folder. An equal
  // count afterwards shows that the connection was dropped before any request was handed over.
  const qsizetype recues = Recues().size();
  QString texte;
  EXPECT_FALSE(TesterEnvoiSMS(texte));
  EXPECT_TRUE(texte.startsWith("L'envoi de SMS est impossible\r\nÉchec de la requête http (0x")) << texte.toStdString();
  EXPECT_EQ(Recues().size(), recues);
}

TEST_F(GestionnaireSMS, TracesSansEnvoi) {
  QTemporaryDir traces;
  // With sending off, the request is still built and traced, and the call returns CRSS_OK without
  // reaching the gateway.
  OptionsCommunProduits.SMS.Envoyer = false;
  OptionsCommunProduits.SMS.TracerEnvoi = true;
  OptionsCommunProduits.SMS.TracerReponse = true;
  std::unique_ptr<TGestionnaireSMS> g = TGestionnaireSMS::Creer();
  // Neither Debug nor SMS exists in the new temporary folder, so writing the traces has to create
  // both levels.
  const QString dossier = traces.path() + "/Debug/SMS";
  g->DefinirDossierTraces(dossier);
  TArrayInfosSMS tab{Sms(1)};
  QString texte;
  EXPECT_EQ(g->EnvoyerTableauSMS(Entete(), tab, texte), CRSS_OK);
  EXPECT_TRUE(Recues().isEmpty());
  const QByteArray requete = LireFichierEssai(dossier + "/RequeteEnvoiSMS.xml");
  // The trace is the readable document, not the encrypted stream, which would start with the
  // marker.
  EXPECT_TRUE(requete.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
  EXPECT_TRUE(requete.contains("PNSMID=\"id1\""));
  EXPECT_EQ(LireFichierEssai(dossier + "/ReponseEnvoiSMS.xml"), requete);  // nothing sent: still the request
  // The traces hold telephone numbers and message texts. In Qt's flags the last two hexadecimal
  // digits are the group's and the others' rights, so 0x0077 requires that neither has any.
  EXPECT_EQ(QFile::permissions(dossier + "/RequeteEnvoiSMS.xml") & 0x0077, 0);
  EXPECT_EQ(QFile(dossier + "/RequeteEnvoiSMS.xml").permissions() &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
            QFileDevice::Permissions());
  EXPECT_EQ(QFile::permissions(dossier) & (QFileDevice::ReadOther | QFileDevice::ExeOther), QFileDevice::Permissions());

  // Sent, the answer replaces the request in its file.
  OptionsCommunProduits.SMS.Envoyer = true;
  EXPECT_EQ(g->EnvoyerTableauSMS(Entete(), tab, texte), CRSS_OK);
  // One request in all, which also confirms that the first call sent nothing.
  EXPECT_EQ(Recues().size(), 1);
  EXPECT_TRUE(LireFichierEssai(dossier + "/ReponseEnvoiSMS.xml").contains("<REPONSE>0</REPONSE>"));
}

TEST(UrlsSMS, PagesConfigurees) {
  InitialiserOptionsCommunProduits();
  std::unique_ptr<TGestionnaireSMS> g = TGestionnaireSMS::Creer(false);
  // With no server or page configured the URL is empty rather than half built.
  EXPECT_EQ(g->URLPourFacture("0123456A"), "");
  OptionsCommunProduits.SMS.NomServeur = "sms.exemple";
  // One page is given with a leading slash and the other without; both URLs must have exactly one
  // between the host and the page.
  OptionsCommunProduits.SMS.PageFacture = "/factures";
  OptionsCommunProduits.SMS.PageEtats = "etats.php";
  // The space becomes %20 and the ampersand %26; left as it is, the "&" would end the rne value
  // and begin another parameter.
  EXPECT_EQ(g->URLPourFacture("0123 456&A"), "https://sms.exemple/factures?rne=0123%20456%26A");
  // The slashes of the dates are escaped as %2F. Each colour is written as 0x and eight upper-case
  // digits, so 0xFF gives 0x000000FF, and 0xABCDEF01, whose top bit is set, must not come out as a
  // negative number.
  EXPECT_EQ(g->URLPourEtats("ZOL", "r&1", EncodeDate(2026, 1, 2), EncodeDate(2026, 2, 3), 1, 300,
                            {0xFF, 1, 2, 3, 4, 5, 0xABCDEF01}),
            "https://sms.exemple/etats.php?produit=ZOL&noref=r%261&datedebut=02%2F01%2F2026&datefin=03%2F02%2F2026"
            "&genre=1&hauteur=300&cLight=0x000000FF&cLegere=0x00000001&cClaire=0x00000002&cMoyen1=0x00000003"
            "&cMoyen2=0x00000004&cFoncee=0x00000005&cSombre=0xABCDEF01");
  InitialiserOptionsCommunProduits();
}

}  // namespace
}  // namespace ks
