// The file handlers over loopback through the server's own socket: declared
// files in resource and disk modes with their caching and revalidation, the
// translations script, hostile URLs, a folder's files, the WSDL's host; and
// the URL's parts and the translation filter as tables.
//
// The declared files are the test declarations compiled into this program
// (instance ESSAI), or read from their folder in disk mode.
#include "http/traduction/TraitementRequeteFichierTraduction.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "core/application/OptionsWrapper.h"
#include "core/system/Fichiers.h"
#include "core/text/FluxTexte.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/CompresseursHttp.h"
#include "http/server/EchangeConnexionHttp.h"
#include "http/server/EvenementsHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/testing/ClientHttpEssai.h"
#include "http/traduction/GestionnaireTraductionHttp.h"
#include "http/webfiles/DeclarationFichiersHttp.h"

namespace ks {
namespace {

using test::RequeteHttpEssai;
using test::TReponseHttpEssai;

// Set as the server's root in Demarrer and put before each path by Get and ClientApart, so the
// URLs written in the tests start after it.
constexpr char cRacineFichiersEssai[] = "/ks/administration/serveur";

// The output buffer is fixed at 1 MiB, so a test file must inflate to no more than that; total_out
// then cuts it to the bytes really written.
QByteArray InflerFichierEssai(const QByteArray& AOctets) {
  QByteArray sortie(1 << 20, Qt::Uninitialized);
  z_stream flux{};
  // Negative window bits make zlib read a raw deflate stream, without the zlib header and
  // checksum. A body sent with that wrapper would not decode to the expected bytes.
  inflateInit2(&flux, -15);
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AOctets.constData()));
  flux.avail_in = uInt(AOctets.size());
  flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
  flux.avail_out = uInt(sortie.size());
  inflate(&flux, Z_FINISH);
  sortie.truncate(qsizetype(flux.total_out));
  inflateEnd(&flux);
  return sortie;
}

QByteArray OctetsFichierWebEssai(const QString& ARelatif) {
  QFile fichier(QStringLiteral(KS_DOSSIER_WEB_ESSAI "/wwwroot/") + QString(ARelatif).replace(u'\\', u'/'));
  // A file that can't be read gives a text of its own rather than nothing, so that comparing it
  // with an empty body fails instead of passing.
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("<absent>");
}

// A request's body and a field in what client_fichiers_http.py printed.
QByteArray CorpsVue(const QJsonObject& AVue, const char* ARequete) {
  // The client prints bodies in base64, since JSON text can't carry arbitrary bytes. A request or
  // field that is absent gives an empty body.
  return QByteArray::fromBase64(
      AVue.value(QLatin1String(ARequete)).toObject().value(QLatin1String("corps")).toString().toLatin1());
}
QString ChampVue(const QJsonObject& AVue, const char* ARequete, const char* AChamp) {
  const QJsonValue valeur = AVue.value(QLatin1String(ARequete)).toObject().value(QLatin1String(AChamp));
  // Numbers become text, so that a status and a header are compared the same way: 200 reads "200".
  // An absent field reads "", which is what the checks for no ETag and no encoding expect.
  return valeur.isDouble() ? QString::number(valeur.toInt()) : valeur.toString();
}

// Space 0 translated, with one entry.
class TTraductionFichiersEssai : public TGestionnaireTraductionHttp {
  KS_CLASSE(TTraductionFichiersEssai, TGestionnaireTraductionHttp)
 public:
  TTraductionFichiersEssai() : TGestionnaireTraductionHttp({}) {}

 protected:
  // The other spaces count as not translated, which the 404 on "/E_1_C_/traductions.js" relies on.
  bool EspaceTraduit(uint8_t AEspace) override { return AEspace == 0; }
  // This single entry is the whole script the translations test expects: GTraductions.add("a.b",
  // "Fermer"); and a line end.
  void ConstruirePage(uint8_t) override { Ajouter(QStringLiteral("a.b"), QStringLiteral("Fermer")); }
};

// The WSDL handler on a text of the test.
class TWsdlFichiersEssai : public TTraitementRequeteWsdl {
  KS_CLASSE(TWsdlFichiersEssai, TTraitementRequeteWsdl)
 public:
  // The TContenu wrapper picks the constructor that takes the text itself; a bare QString is taken
  // as the name of a resource, as the last check of the WSDL test shows.
  explicit TWsdlFichiersEssai(QString ATexte) : TTraitementRequeteWsdl(TContenu{std::move(ATexte)}) {}
};

// Runs a real server on a loopback port. SetUp puts the shared options in a known state; a test
// may then change them or DossierDisque, and must do so before Demarrer, which reads both to build
// the declarations, the dispatcher and the server. Nothing can be asked before Demarrer, as the
// server, and the declarations used by Url, don't exist until then.
class TraitementsFichiersHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The options are global to the program, so they are saved here and put back in TearDown;
    // otherwise a test that turns on disk mode would change the tests run after it.
    FOptionsWeb = OptionsCommunProduitsFichiersInternet;
    OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = true;
    OptionsCommunProduitsFichiersInternet.ActiverRegroupementJS = true;
    // With strict mode on, scripts would get a "use strict" line in front and no longer equal the
    // test files byte for byte.
    OptionsCommunProduitsFichiersInternet.ActiverStrictMode = false;
    Compresseurs.AjouterCompresseur(Nouveau<TZCompresseurHttp>().get());
    Compresseurs.SetActif(true);
  }
  void TearDown() override {
    // Users go before what they use: the server points to the dispatcher, and the dispatcher's
    // default handler points to the declarations.
    Serveur.reset();
    Aiguilleur.reset();
    Declaration.reset();
    OptionsCommunProduitsFichiersInternet = FOptionsWeb;
  }

  // The declared files, the translations and the WSDL; ADossier: a folder
  // served as files under the default handler instead.
  void Demarrer(const QString& ADossier = {}) {
    // In resource mode the folder is passed empty; in disk mode it is DossierDisque as it stands
    // at this moment, so changing it later has no effect.
    Declaration = TDeclarationFichiersInternet::Creer<TDeclarationFichiersHttp>(
        QStringLiteral("Essai\\declaration\\main.xml"),
        OptionsCommunProduitsFichiersInternet.ActiverLectureRessource ? QString() : DossierDisque,
        QStringLiteral("ESSAI"));
    Aiguilleur = NouveauDetenu<TAiguilleurHttp>();
    if (ADossier.isEmpty()) {
      auto publie = std::make_unique<TTraitementRequeteFichierHttpPublie>(Declaration.get());
      // Read before the handler is moved into the dispatcher, since publie is null afterwards.
      // With a folder given, this date is not set, and Date() then has no meaning.
      DateApplication = publie->DateApplication();
      Aiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Get, std::move(publie));
    } else {
      Aiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Get,
                                         std::make_unique<TTraitementRequeteHttpFichier>(ADossier));
    }
    // The handler borrows Traductions, a member of the fixture, and the filter sends it only URLs
    // of the script's shape; other GET URLs stay with the default handler or the link below.
    Aiguilleur->AjouterFiltre(std::make_unique<TFiltreRequeteFichierTraduction>(),
                              std::make_unique<TTraitementRequeteFichierTraduction>(&Traductions));
    Aiguilleur->AjouterLienUrl(
        TypeGenreRequeteHttp::GRH_Get, "/service.wsdl",
        std::make_unique<TWsdlFichiersEssai>(QStringLiteral("<soap:address location=\"http://{RequestHost}/soap\"/>")));
    // Port 0 lets the system choose a free port, so that test runs side by side don't collide. The
    // port chosen is read back with PortEcoute.
    Serveur = NouveauDetenu<TServeurConnexionHttp>(QStringLiteral("http://127.0.0.1:0%1/").arg(cRacineFichiersEssai),
                                                   nullptr, false, Aiguilleur.get(), &Compresseurs, &Journaux);
    Serveur->SetRacine(QString::fromLatin1(cRacineFichiersEssai));
    Serveur->SetServiceActif(true);
    ASSERT_NE(Serveur->PortEcoute(), 0);
  }
  TReponseHttpEssai Get(const QByteArray& AChemin, const QByteArray& AEntetes = {},
                        const QByteArray& AHote = "Host: essai\r\n") {
    // HTTP/1.1 requires a Host, so an empty AHote sends the request as HTTP/1.0. AEntetes must end
    // each field with a line end, because only the closing blank line is added here.
    return RequeteHttpEssai(Serveur->PortEcoute(), "GET " + QByteArray(cRacineFichiersEssai) + AChemin +
                                                       (AHote.isEmpty() ? " HTTP/1.0\r\n" : " HTTP/1.1\r\n") + AHote +
                                                       AEntetes + "\r\n");
  }
  // Builds the URL a page would hold, with the value asked from the declarations:
  // "Essai\script\Groupe.js" in space 1 becomes "/E_1_C_<value>/Essai/script/Groupe.js". The space
  // matters for a group, whose value comes from its members there.
  QByteArray Url(const char* ANom, uint8_t AEspace = 0) {
    const QString nom = QString::fromUtf8(ANom);
    const QString valeur = Declaration->GetCRC32Fichier(Declaration->TrouverFichier(nom), AEspace);
    return "/E_" + QByteArray::number(AEspace) + "_C_" + valeur.toUtf8() + '/' + nom.toUtf8().replace('\\', '/');
  }
  QByteArray Date(double ADecalageJours = 0) const {
    // TDateTime counts in days, so an offset of 365 gives the expected Expires, and -1 a date one
    // day before the program's.
    return TUtilitaireConnexionHttp::RFC1123_Date(TDateTime(double(DateApplication) + ADecalageJours)).toUtf8();
  }

  // What a client written apart (client_fichiers_http.py) got of AChemin:
  // "deflate", "plain" and "head", each with its status, headers and body
  // decoded; "erreur" when the client failed.
  QJsonObject ClientApart(const QByteArray& AChemin) {
    QJsonObject vue;
    const uint16_t port = Serveur->PortEcoute();
    const bool aTemps = test::ExecuterPendantBoucleHttp(
        [&] {
          // Debian's packages go with the system's interpreter.
          QString python = QStringLiteral("/usr/bin/python3");
          if (!QFile::exists(python)) python = QStringLiteral("python3");
          QProcess client;
          client.start(python, {QStringLiteral(KS_CLIENT_FICHIERS_HTTP), QString::number(port),
                                QString::fromLatin1(cRacineFichiersEssai) + QString::fromUtf8(AChemin)});
          // The client's 30 seconds end before the 40 given to the whole call, so a client that
          // hangs is normally reported through its own error output and not as a "délai".
          client.waitForFinished(30000);
          vue = QJsonDocument::fromJson(client.readAllStandardOutput()).object();
          // Output that is empty or not a JSON object gives an empty view. The key is set even
          // when the client wrote no error, and its presence alone is what VerifierVueGroupe
          // tests.
          if (vue.isEmpty()) vue[QStringLiteral("erreur")] = QString::fromUtf8(client.readAllStandardError());
        },
        40000);
    if (!aTemps) vue[QStringLiteral("erreur")] = QStringLiteral("délai");
    return vue;
  }

  QString DossierDisque = QStringLiteral(KS_DOSSIER_WEB_ESSAI);
  std::unique_ptr<TDeclarationFichiersHttp> Declaration;
  TTraductionFichiersEssai Traductions;
  TDateTime DateApplication;
  Detenu<TAiguilleurHttp> Aiguilleur;
  TGestionnaireCompresseursHttp Compresseurs;
  TGestionnaireJournauxHttp Journaux;
  // Holds plain pointers to the dispatcher, the compressors and the logs, hence its place after
  // them: members are destroyed in reverse order.
  Detenu<TServeurConnexionHttp> Serveur;

 private:
  TypeOptionsCommunProduitsFichiersInternet FOptionsWeb;
};

TEST_F(TraitementsFichiersHttp, EnRessourceLesScriptsSontGardesUnAnEtRevalides) {
  Demarrer();
  // The plus sign in the name is asked as it stands, and must not be read as a space for the
  // declared file to be found.
  const QByteArray script = Url("Essai\\script\\Un+Deux-Trois.js");
  const TReponseHttpEssai reponse = Get(script);
  ASSERT_EQ(reponse.Statut, 200);
  EXPECT_EQ(reponse.Corps, OctetsFichierWebEssai("Essai\\script\\Un+Deux-Trois.js"));
  EXPECT_TRUE(reponse.Entete("Content-Type").endsWith("; charset=utf-8")) << reponse.Entete("Content-Type").data();
  // The year runs from the program's date and not from the time of the request, so the expected
  // header can be computed exactly.
  EXPECT_EQ(reponse.Entete("Expires"), Date(365));
  EXPECT_EQ(reponse.Entete("Last-Modified"), Date());
  // Without an ETag the date is the only validator of a script, which is why the revalidations
  // below send nothing else.
  EXPECT_FALSE(reponse.AEntete("ETag"));
  EXPECT_FALSE(reponse.AEntete("Cache-Control"));
  EXPECT_EQ(reponse.Entete("Vary"), "Accept-Encoding");

  // Revalidation against the program's date.
  EXPECT_EQ(Get(script, "If-Modified-Since: " + Date() + "\r\n").Statut, 304);
  // A date later than the program's also means the copy is current; only an earlier one, as on the
  // next line, gets the file again.
  EXPECT_EQ(Get(script, "If-Modified-Since: " + Date(1) + "\r\n").Statut, 304);
  EXPECT_EQ(Get(script, "If-Modified-Since: " + Date(-1) + "\r\n").Statut, 200);
  // A date that can't be read, or an empty one, counts as no condition at all: the whole script is
  // sent.
  EXPECT_EQ(Get(script, "If-Modified-Since: hier\r\n").Statut, 200);
  EXPECT_EQ(Get(script, "If-Modified-Since: \r\n").Statut, 200);

  // Deflated, it inflates to the served bytes.
  const TReponseHttpEssai compresse = Get(script, "Accept-Encoding: deflate\r\n");
  EXPECT_EQ(compresse.Entete("Content-Encoding"), "deflate");
  EXPECT_EQ(InflerFichierEssai(compresse.Corps), reponse.Corps);

  // The group of space 0, its member not on its own.
  const TReponseHttpEssai groupe = Get(Url("Essai\\script\\Groupe.js"));
  EXPECT_EQ(groupe.Statut, 200);
  // The group's body is one byte order mark, then each member followed by a line end. In space 0
  // the only member is Tous.js.
  EXPECT_EQ(groupe.Corps, "\xEF\xBB\xBF" + OctetsFichierWebEssai("Essai\\script\\Tous.js") + "\r\n");
  // While grouping is active a member is not publishable by itself, even under its right value.
  EXPECT_EQ(Get(Url("Essai\\script\\Tous.js")).Statut, 404);
}

// Asked by a client written apart, accepting deflate, then without
// Accept-Encoding, then HEAD: the deflated bytes inflate to AAttendu, the
// plain ones are AAttendu, the HEAD's length is the deflated one's.
void VerifierVueGroupe(const QJsonObject& AVue, const QByteArray& AAttendu) {
  // ASSERT leaves only this function, so the calling test goes on; stopping here avoids a row of
  // misleading failures when the client gave no view.
  ASSERT_FALSE(AVue.contains(QLatin1String("erreur"))) << AVue.value(QLatin1String("erreur")).toString().toStdString();
  for (const char* requete : {"deflate", "plain", "head"}) {
    EXPECT_EQ(ChampVue(AVue, requete, "statut"), "200") << requete;
    EXPECT_EQ(ChampVue(AVue, requete, "vary"), "Accept-Encoding") << requete;
    EXPECT_EQ(ChampVue(AVue, requete, "etag"), "") << requete << ": a script carries no ETag";
  }
  EXPECT_EQ(ChampVue(AVue, "deflate", "codage"), "deflate");
  EXPECT_EQ(CorpsVue(AVue, "deflate"), AAttendu);
  EXPECT_EQ(ChampVue(AVue, "plain", "codage"), "");
  EXPECT_EQ(CorpsVue(AVue, "plain"), AAttendu);
  EXPECT_EQ(ChampVue(AVue, "head", "codage"), "deflate");
  // HEAD must announce the length GET would send for the same Accept-Encoding, here the count of
  // deflated bytes received, while sending no body.
  EXPECT_EQ(ChampVue(AVue, "head", "longueur"), ChampVue(AVue, "deflate", "recus"));
  EXPECT_EQ(ChampVue(AVue, "head", "recus"), "0");
}

// Follows the store of group bodies from its first fill to a bound of zero, and checks at each
// step that the bytes served stay the same whether the body was made again or kept.
TEST_F(TraitementsFichiersHttp, UnGroupeEstFaitEtCompresseUneFoisParEspace) {
  Demarrer();
  const QByteArray attendu = "\xEF\xBB\xBF" + OctetsFichierWebEssai("Essai\\script\\Tous.js") + "\r\n";
  const QByteArray groupe = Url("Essai\\script\\Groupe.js");
  // The first round makes the body and the second finds it. Each round asks three times, yet a
  // single group stays in the store.
  for (int tour = 0; tour < 2; ++tour) {
    SCOPED_TRACE(tour == 0 ? "made" : "kept");
    VerifierVueGroupe(ClientApart(groupe), attendu);
    EXPECT_EQ(Declaration->NombreGroupesGardes(), 1);
    // The body and its deflated form.
    EXPECT_GT(Declaration->TailleGroupesGardes(), attendu.size());
  }
  EXPECT_EQ(Get(groupe, "If-Modified-Since: " + Date() + "\r\n").Statut, 304);
  // Another space, other members: a group of its own.
  VerifierVueGroupe(ClientApart(Url("Essai\\script\\Groupe.js", 1)), "\xEF\xBB\xBF");
  // Space 1 has no member to give, so its body is just the three bytes of the mark. It is kept all
  // the same, since the store's key is the name with the space.
  EXPECT_EQ(Declaration->NombreGroupesGardes(), 2);

  // Bounded: past the bound the group least recently asked goes.
  const int64_t un = Declaration->TailleGroupesGardes() - 3;
  // The bound is three bytes under the present total, so something has to go, and it is the group
  // of space 0, asked before that of space 1. What remains fits.
  Declaration->SetTailleMaxGroupesGardes(un);
  EXPECT_EQ(Declaration->NombreGroupesGardes(), 1);
  // Space 2 has the members of space 0, so its group takes the room that one had. With space 1's
  // the total is again three bytes over the bound, and space 1's, now the older, goes.
  VerifierVueGroupe(ClientApart(Url("Essai\\script\\Groupe.js", 2)), attendu);
  EXPECT_EQ(Declaration->NombreGroupesGardes(), 1);
  EXPECT_LE(Declaration->TailleGroupesGardes(), un);
  // With a bound of zero nothing is kept, but the group is still served whole: the caller of
  // CorpsGroupe shares the body and doesn't need the store.
  Declaration->SetTailleMaxGroupesGardes(0);
  EXPECT_EQ(Declaration->NombreGroupesGardes(), 0);
  VerifierVueGroupe(ClientApart(groupe), attendu);
  EXPECT_EQ(Declaration->NombreGroupesGardes(), 0);
}

// Asks one URL again and again while the member's file changes under it. The URL stays the one
// computed at the start, so only the file's state on disk can tell the declarations to make the
// body again.
TEST_F(TraitementsFichiersHttp, EnModeDisqueUnMembreChangeEstServiFrais) {
  // The test files copied, so that a member can change.
  QTemporaryDir copie;
  ASSERT_TRUE(copie.isValid());
  const QString source = QStringLiteral(KS_DOSSIER_WEB_ESSAI);
  for (QDirIterator i(source + QStringLiteral("/wwwroot"), QDir::Files, QDirIterator::Subdirectories); i.hasNext();) {
    const QString fichier = i.next();
    // Cutting the source folder off keeps the path from "/wwwroot" on, so the copy has the layout
    // the declarations look for.
    const QString cible = copie.path() + fichier.mid(source.size());
    // QFile::copy doesn't create folders, so the target's must exist first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cible).path()));
    ASSERT_TRUE(QFile::copy(fichier, cible));
  }
  const QString membre = copie.path() + QStringLiteral("/wwwroot/Essai/script/Tous.js");
  // The file is closed when the lambda returns, so the text is on disk before the next request
  // reads it.
  const auto ecrire = [&](const QByteArray& ATexte) {
    QFile fichier(membre);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(fichier.write(ATexte), ATexte.size());
  };
  // Both settings must precede Demarrer, which builds the declarations from them.
  OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = false;
  DossierDisque = copie.path();
  Demarrer();
  const QByteArray groupe = Url("Essai\\script\\Groupe.js");
  const QByteArray avant = OctetsFichierWebEssai("Essai\\script\\Tous.js");
  VerifierVueGroupe(ClientApart(groupe), "\xEF\xBB\xBF" + avant + "\r\n");
  EXPECT_EQ(Declaration->NombreGroupesGardes(), 1);
  // The same size: still seen.
  QByteArray change = avant;
  // Whatever the first byte was, it becomes another one, so the text differs while the size
  // doesn't. The size alone would miss this change; the file's times reveal it.
  change[0] = change[0] == 'x' ? 'y' : 'x';
  ecrire(change);
  VerifierVueGroupe(ClientApart(groupe), "\xEF\xBB\xBF" + change + "\r\n");
  ecrire("var GEssai = 2;");
  VerifierVueGroupe(ClientApart(groupe), "\xEF\xBB\xBFvar GEssai = 2;\r\n");
  // A member gone: served without it, and not kept.
  ASSERT_TRUE(QFile::remove(membre));
  // The missing member still leaves its line end after the mark, since the line end is added
  // whether or not the text could be read.
  VerifierVueGroupe(ClientApart(groupe), "\xEF\xBB\xBF\r\n");
  // A body made without one of its members is not stored, and the entry kept before is dropped
  // too, so the file is found again as soon as it is back.
  EXPECT_EQ(Declaration->NombreGroupesGardes(), 0);
  ecrire("var GEssai = 3;");
  VerifierVueGroupe(ClientApart(groupe), "\xEF\xBB\xBFvar GEssai = 3;\r\n");
}

TEST_F(TraitementsFichiersHttp, EnRessourceLesAutresFichiersPortentLeurValeur) {
  Demarrer();
  const QByteArray image = Url("Essai\\image\\Logo.png");
  // A file outside a group has one value for its content, and its ETag is that value between
  // double quotes.
  const QString valeur = Declaration->TrouverFichier("Essai\\image\\Logo.png")->CRC();
  const TReponseHttpEssai reponse = Get(image);
  ASSERT_EQ(reponse.Statut, 200);
  EXPECT_EQ(reponse.Corps, OctetsFichierWebEssai("Essai\\image\\Logo.png"));
  EXPECT_EQ(reponse.Entete("Content-Type"), "image/png");
  EXPECT_EQ(reponse.Entete("ETag"), '"' + valeur.toUtf8() + '"');
  EXPECT_FALSE(reponse.AEntete("Cache-Control"));
  EXPECT_FALSE(reponse.AEntete("Expires"));

  // In the fields "@" stands for the file's value, "#" for the program's date and "<" for the day
  // before. The cases show the rule: when If-None-Match is present, both it and the date must
  // agree for a 304, while a good date suffices when it is absent.
  const struct {
    const char* Entetes;
    int Statut;
  } cas[] = {
      {"If-None-Match: \"@\"\r\nIf-Modified-Since: #\r\n", 304},
      {"If-None-Match: \"@\"\r\n", 200},                         // no date
      {"If-None-Match: \"autre\"\r\nIf-Modified-Since: #\r\n", 200},  // another value
      {"If-None-Match: \"@\"\r\nIf-Modified-Since: <\r\n", 200},      // an earlier date
      {"If-None-Match: \"@\"\r\nIf-Modified-Since: n'importe quoi\r\n", 200},
      {"If-Modified-Since: #\r\n", 304},
  };
  for (const auto& c : cas) {
    QByteArray entetes(c.Entetes);
    entetes.replace("@", valeur.toUtf8()).replace("#", Date()).replace("<", Date(-1));
    EXPECT_EQ(Get(image, entetes).Statut, c.Statut) << c.Entetes;
  }
}

// Each URL asks in some way for what is not declared: a space that is too large or negative,
// parent folders plain or encoded, the declarations' own XML, a group member, a very long name, or
// no name. The name is looked up among the declared ones, so none of them reaches a file.
TEST_F(TraitementsFichiersHttp, LesUrlsHostilesNeDonnentQueDesFichiersDeclares) {
  Demarrer();
  const QByteArray nom(8192, 'a');
  for (const QByteArray& url :
       {QByteArray("/E_99999999999_C_x/Essai/script/Un+Deux-Trois.js"), QByteArray("/E_256_C_x/Essai/image/Logo.png"),
        QByteArray("/E_-1_C_/a"), QByteArray("/E_0_C_x/%2e%2e/Essai/image/Logo.png"),
        QByteArray("/E_0_C_x/Essai/../Essai/image/Logo.png"), QByteArray("/E_0_C_x/Essai/declaration/main.xml"),
        QByteArray("/E_0_C_x/Essai\\script\\Tous.js"), QByteArray("/E_0_C_x/") + nom, QByteArray("/E_0_C_x"),
        QByteArray("/")}) {
    // The connection must give a proper 404 each time, and the server must still be there for the
    // next URL and for the good one at the end.
    const TReponseHttpEssai reponse = Get(url);
    EXPECT_EQ(reponse.Statut, 404) << url.left(80).data();
  }
  // Without the prefix the name is the whole URL.
  EXPECT_EQ(Get("/Essai/image/Logo.png").Statut, 200);
}

TEST_F(TraitementsFichiersHttp, LeScriptDesTraductionsSousSaValeurSeulement) {
  Demarrer();
  // Asked from the same manager the handler uses, so the test needs no fixed value and still holds
  // if the entry above changes.
  const QByteArray valeur = Traductions.GetCRC32(0).toUtf8();
  const TReponseHttpEssai reponse = Get("/E_0_C_" + valeur + "/traductions.js");
  ASSERT_EQ(reponse.Statut, 200);
  EXPECT_EQ(reponse.Corps, "GTraductions.add(\"a.b\", \"Fermer\");\r\n");
  EXPECT_TRUE(reponse.Entete("Content-Type").endsWith("; charset=utf-8"));
  EXPECT_EQ(reponse.Entete("Expires"), Date(365));
  EXPECT_EQ(reponse.Entete("Vary"), "Accept-Encoding");
  // The script follows the program's date like a declared script, though its text is built by the
  // manager.
  EXPECT_EQ(Get("/E_0_C_" + valeur + "/traductions.js", "If-Modified-Since: " + Date() + "\r\n").Statut, 304);
  EXPECT_EQ(Get("/E_0_C_1" + valeur + "/traductions.js").Statut, 404) << "another value";
  EXPECT_EQ(Get("/E_1_C_/traductions.js").Statut, 404) << "a space without translations";
  EXPECT_EQ(Get("/E_0_C_" + valeur + "/a/traductions.js").Statut, 404) << "not the filter's: not declared";
}

TEST_F(TraitementsFichiersHttp, EnModeDisqueToutEstEnvoyeSansCache) {
  OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = false;
  Demarrer();
  // One file revalidated by date and one by value, each asked with a validator that would give a
  // 304 in resource mode. In disk mode both are sent whole.
  for (const char* nom : {"Essai\\script\\Un+Deux-Trois.js", "Essai\\image\\Logo.png"}) {
    const QByteArray url = Url(nom);
    const QString valeur = Declaration->TrouverFichier(QString::fromUtf8(nom))->CRC();
    const TReponseHttpEssai reponse =
        Get(url, "If-None-Match: \"" + valeur.toUtf8() + "\"\r\nIf-Modified-Since: " + Date(1) + "\r\n");
    EXPECT_EQ(reponse.Statut, 200) << nom;
    EXPECT_EQ(reponse.Entete("Cache-Control"), "no-cache") << nom;
    EXPECT_FALSE(reponse.AEntete("ETag")) << nom;
    EXPECT_FALSE(reponse.AEntete("Expires")) << nom;
    EXPECT_FALSE(reponse.Corps.isEmpty()) << nom;
  }
  // The translations are not read from the folder, yet they follow the same mode and are sent
  // without caching.
  const QByteArray traductions = "/E_0_C_" + Traductions.GetCRC32(0).toUtf8() + "/traductions.js";
  const TReponseHttpEssai reponse = Get(traductions, "If-Modified-Since: " + Date(1) + "\r\n");
  EXPECT_EQ(reponse.Statut, 200);
  EXPECT_EQ(reponse.Entete("Cache-Control"), "no-cache");
}

// The served folder has a neighbour file outside it and a link inside that leads to that file, so
// a path can try to leave by its text or through the link.
TEST_F(TraitementsFichiersHttp, LesFichiersDUnDossierSansEnSortir) {
  QTemporaryDir parent;
  ASSERT_TRUE(parent.isValid());
  const QString dossier = parent.path() + QStringLiteral("/servi");
  ASSERT_TRUE(QDir().mkpath(dossier + QStringLiteral("/sous")));
  // The second name climbs out of "servi", which places secret.txt beside the folder, not in it.
  for (const auto& [nom, texte] : {std::pair{"/sous/a b.txt", "dedans"}, std::pair{"/../secret.txt", "dehors"}}) {
    QFile fichier(dossier + QString::fromUtf8(nom));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(texte);
  }
  ASSERT_TRUE(QFile::link(parent.path() + QStringLiteral("/secret.txt"), dossier + QStringLiteral("/lien.txt")));
  Demarrer(dossier);
  const TReponseHttpEssai reponse = Get("/sous/a%20b.txt");
  ASSERT_EQ(reponse.Statut, 200);
  EXPECT_EQ(reponse.Corps, "dedans");
  EXPECT_EQ(reponse.Entete("Cache-Control"), "no-cache");
  EXPECT_TRUE(reponse.Entete("Content-Type").startsWith("text/plain")) << reponse.Entete("Content-Type").data();
  // The date sent back is the one the server just gave, as Date() isn't set when a folder is
  // served.
  EXPECT_EQ(Get("/sous/a%20b.txt", "If-Modified-Since: " + reponse.Entete("Last-Modified") + "\r\n").Statut, 304);
  // The ways out tried are encoded dots in both letter cases, encoded backslashes and the link; a
  // missing file and a name with an encoded null byte complete the list. All look the same from
  // outside: a 404.
  for (const QByteArray& url : {QByteArray("/%2e%2e/secret.txt"), QByteArray("/sous/%2E%2E/%2e%2e/secret.txt"),
                                QByteArray("/sous%5c..%5c..%5csecret.txt"), QByteArray("/lien.txt"),
                                QByteArray("/absent.txt"), QByteArray("/sous/a%00b.txt")})
    EXPECT_EQ(Get(url).Statut, 404) << url.data();

  TTraitementRequeteHttpFichier sansRacine{QString()};
  EXPECT_EQ(sansRacine.CheminDansRacine(QStringLiteral("/etc/passwd")), "") << "no root serves nothing";
}

TEST_F(TraitementsFichiersHttp, LeWsdlNePrendQuUnHoteCommeHote) {
  Demarrer();
  // The address the handler falls back on: the one the server listens on, with the port the system
  // chose.
  const QByteArray local = "127.0.0.1:" + QByteArray::number(Serveur->PortEcoute());
  // The Host is copied into an XML attribute, so only a name or bracketed IPv6 address with its
  // port is taken. A missing one, sent as HTTP/1.0, or one with quotes, slashes or a query gives
  // the local address.
  const struct {
    QByteArray Hote;
    QByteArray Attendu;
  } cas[] = {
      {"Host: h:1\r\n", "h:1"},
      {"Host: [::1]:8080\r\n", "[::1]:8080"},
      {"", local},
      {"Host: h\"/><x y=\"\r\n", local},
      {"Host: h/soap?x\r\n", local},
  };
  for (const auto& c : cas) {
    const TReponseHttpEssai reponse = Get("/service.wsdl", {}, c.Hote);
    EXPECT_EQ(reponse.Statut, 200) << c.Hote.data();
    EXPECT_EQ(reponse.Corps, "<soap:address location=\"http://" + c.Attendu + "/soap\"/>") << c.Hote.data();
    EXPECT_EQ(reponse.Entete("Content-Type"), "text/xml; charset=utf-8");
  }
  // From a resource: its text; a missing one raises.
  TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource ressource(QStringLiteral("ESSAI_ESSAI_SCRIPT_TOUS_JS"));
  // The resource's name is the instance, then the declared name in capitals with "_" for
  // backslashes and dots: "Essai\script\Tous.js" in ESSAI. Read this way, a member of a group is
  // reachable, as the declarations aren't consulted.
  EXPECT_EQ(ressource.Reponse().toUtf8(), OctetsFichierWebEssai("Essai\\script\\Tous.js"));
  EXPECT_THROW(TTraitementRequeteWsdl(QStringLiteral("ABSENTE")), EResNotFound);
}

// The prefix counts only when its number is between 0 and 255. For "/E_256_C_x/a.js" the space
// falls back to 0 and the whole URL, leading separator included, becomes the name, but the value
// "x" is still read. The first "_C_" ends the number, so "/E_12_C_9_C_8/a/b" has the value
// "9_C_8"; without one the value is "0".
TEST(DecompositionUrlFichier, EspaceValeurEtNom) {
  const struct {
    const char* Url;
    const char* Nom;
    const char* CRC;
    int Espace;
  } cas[] = {
      {"/E_0_C_123/AdministrationServeur/script/Administration.js", "AdministrationServeur\\script\\Administration.js",
       "123", 0},
      {"/css/x.css", "css\\x.css", "0", 0},
      {"/E_x_C_1/a.js", "\\E_x_C_1\\a.js", "1", 0},
      {"/E_12_C_9_C_8/a/b", "a\\b", "9_C_8", 12},
      {"/E_3/a.js", "a.js", "0", 3},
      {"/E_255_C_/a", "a", "", 255},
      {"/E_256_C_x/a.js", "\\E_256_C_x\\a.js", "x", 0},
      {"/E_99999999999_C_x/a.js", "\\E_99999999999_C_x\\a.js", "x", 0},
      {"/E_-1_C_/a", "\\E_-1_C_\\a", "", 0},
      {"/e_1_C_2/a", "e_1_C_2\\a", "0", 0},
      {"/E_0_C_x", "", "x", 0},
      {"", "", "0", 0},
  };
  for (const auto& c : cas) {
    QString nom, crc;
    // Starts at a space no row expects, so a URL for which DecomposerUrl left it unset would be
    // caught.
    uint8_t espace = 9;
    TTraitementRequeteFichierHttp::DecomposerUrl(QString::fromUtf8(c.Url), nom, crc, espace);
    EXPECT_EQ(nom, QString::fromUtf8(c.Nom)) << c.Url;
    EXPECT_EQ(crc, QString::fromUtf8(c.CRC)) << c.Url;
    EXPECT_EQ(espace, c.Espace) << c.Url;
  }

  // The filter checks the shape alone, so an empty value passes and is left to the handler. Letter
  // case, the number of parts and the leading slash all count: "E_0_C_1/traductions.js" has two
  // parts instead of three.
  TFiltreRequeteFichierTraduction filtre;
  for (const auto& [url, pris] : {std::pair{"/E_0_C_12/traductions.js", true}, std::pair{"/E_0_C_/traductions.js", true},
                                  std::pair{"/E_0_C_12/a/traductions.js", false}, std::pair{"/E_0/traductions.js", false},
                                  std::pair{"/e_0_C_1/traductions.js", false}, std::pair{"/E_0_C_1/Traductions.js", false},
                                  std::pair{"E_0_C_1/traductions.js", false}, std::pair{"/x/E_0_C_1/traductions.js", false}})
    EXPECT_EQ(filtre.EstConcernePar(QString::fromUtf8(url)), pris) << url;
}

}  // namespace
}  // namespace ks
