// A mailing of 1,000 HTML letters: the templates of app/lettres-types, each
// letter filled with its person's civility, name, login and password, to an
// accented display name, with the letterhead picture inline (a PNG of about
// 10 KB), written and sent by the batch sender (TEnvoiCourriersHtml) over
// one STARTTLS+AUTH session to aiosmtpd on loopback. The peer: Python's
// smtplib sending the same 1,000 texts (written beforehand, untimed, from
// our letters) over one such session to the same server, timing its own
// session from the connection to QUIT. Goal: within 1.5 times the peer's
// time.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "RapporteurMedianes.h"
#include "core/objects/Exception.h"
#include "core/system/Registre.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/SystemeTest.h"
#include "messaging/EnvoiCourriersHtml.h"
#include "messaging/Messaging.h"
#include "messaging/ObjetMime.h"

namespace {

using namespace ks;

// The size of one batch: the persons made up, the texts written for the peer and the counts that
// both benchmarks check follow it. The messages that say 1,000 are fixed text and do not.
constexpr int cCourriers = 1000;

// The system interpreter when there is one, else the path given at build time. The server and the
// peer's client both run under it.
QString Python() {
  return QFile::exists(QStringLiteral("/usr/bin/python3"))
             ? QStringLiteral("/usr/bin/python3")
             : QStringLiteral(KS_PYTHON);
}

// True only when the program started, ended within 60 seconds and returned 0. With no openssl on
// the PATH the program name is empty, the start fails and the answer is false.
bool Openssl(const QStringList &AArguments) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("openssl")),
          AArguments);
  return p.waitForStarted() && p.waitForFinished(60000) && p.exitCode() == 0;
}

struct TPersonne {
  QString Civilite, Prenom, Nom, Login, MotDePasse, Email;
};

// One template: its subject (the "Objet : " line) and its body.
struct TModele {
  // Objet is kept without its "Objet :" prefix. Corps has bare \n line ends and a blank line
  // between paragraphs, the form Lettre splits on.
  QString Objet, Corps;
};

// The setup both benchmarks share. The constructor stops at its first failure and leaves the
// reason in Erreur, so the object may be half filled: read Erreur before anything else. Dossier is
// declared first so that it is destroyed last, after the members that use files in it.
struct TBancCourriers {
  QTemporaryDir Dossier;
  test::TChiffreurValeursEssai
      Chiffreur; // the login and password of the settings
  std::unique_ptr<test::TRegistreTest> Registre;
  QString Ca, Certificat, Cle, Textes;
  QProcess Serveur;
  // 0 until the server has printed its port, so 0 also stands for a failed start.
  uint16_t Port = 0;
  TypeParametresSmtp Parametres;
  QByteArray Entete; // the letterhead picture
  std::vector<TModele> Modeles;
  std::vector<TPersonne> Personnes;
  QString Erreur; // why the setup failed; empty when it did not

  TBancCourriers() {
    const QString d = Dossier.path() + QLatin1Char('/');
    Registre = std::make_unique<test::TRegistreTest>(Dossier.path());
    Ca = d + QStringLiteral("ca.pem");
    Certificat = d + QStringLiteral("serveur.pem");
    Cle = d + QStringLiteral("serveur.key");
    Textes = d + QStringLiteral("textes");
    QDir().mkpath(Textes);
    QFile ext(d + QStringLiteral("ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly)) {
      Echec("no folder");
      return;
    }
    // The client connects to "localhost", so the certificate has to carry that name. openssl x509
    // -req does not take extensions over from the request by itself, hence this file passed with
    // -extfile.
    ext.write("subjectAltName=DNS:localhost\n");
    ext.close();
    // Three steps, each needing the files of the one before: a self-signed authority, the server's
    // key and request, then the request signed by the authority. -nodes leaves the keys without a
    // passphrase, which nobody would be there to type.
    if (!(Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                   d + "ca.key", "-out", Ca, "-days", "2", "-subj",
                   "/CN=Autorite banc smtp"}) &&
          Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", Cle,
                   "-out", d + "serveur.csr", "-subj", "/CN=localhost"}) &&
          Openssl({"x509", "-req", "-in", d + "serveur.csr", "-CA", Ca,
                   "-CAkey", d + "ca.key", "-CAcreateserial", "-out",
                   Certificat, "-days", "2", "-extfile", d + "ext.cnf"}))) {
      Echec("openssl could not make the test certificates");
      return;
    }

    // The server's errors go to our own error output, which leaves its standard output to the
    // lines read here: the port, then the answers to COMPTE.
    Serveur.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Serveur.start(Python(), {QStringLiteral(KS_PAIR_COURRIERS),
                             QStringLiteral("serveur"), Certificat, Cle});
    if (!Serveur.waitForStarted()) {
      Echec("python3 did not start");
      return;
    }
    // Waits for a whole line, since the output may arrive in pieces. The loop also ends when 20
    // seconds pass without new data or the server dies; an empty line then converts to port 0,
    // reported below.
    while (!Serveur.canReadLine() && Serveur.waitForReadyRead(20000)) {
    }
    Port = uint16_t(Serveur.readLine().trimmed().toUInt());
    if (Port == 0) {
      Echec("aiosmtpd did not start (python3-aiosmtpd)");
      return;
    }

    // The settings a user confirmed: STARTTLS (never skipped), AUTH, the
    // server's certificate stored beside them.
    Parametres.Confirmes = true;
    // Has to stay the name in the certificate's subjectAltName; the same name is written to the
    // registry below, beside the certificate path.
    Parametres.NomServeur = QStringLiteral("localhost");
    Parametres.PortTcpServeur = Port;
    Parametres.NomExpediteur =
        QStringLiteral("Secrétariat du lycée Émile-Zola");
    Parametres.AdresseExpediteur = QStringLiteral("secretariat@lycee.essai");
    Parametres.AvecAuthentification = true;
    Parametres.Identifiant.SetValeurEnClair(QStringLiteral("user"));
    Parametres.MotDePasse.SetValeurEnClair(QStringLiteral("s3cr3t!"));
    Parametres.TimeOut = 30000;
    TRegistre registre;
    const QString cle = QLatin1String(TClientSmtp::cCleParametresSmtp);
    registre.EcrireUserClef(cle, QStringLiteral("NomServeur"),
                            Parametres.NomServeur);
    // The stored path is that of the authority which signed the server's certificate; the peer
    // receives the same file as an argument.
    registre.EcrireUserClef(
        cle, QLatin1String(TClientSmtp::cValeurCertificatServeur), Ca);

    // Drawn and compressed once, here, so that the timed run only attaches the bytes.
    Entete = PapierEnTete();
    // Sorted by name, so that person i gets the same template on every run.
    const QStringList fichiers =
        QDir(QStringLiteral(KS_LETTRES_TYPES))
            .entryList({QStringLiteral("*.COU")}, QDir::Files, QDir::Name);
    for (const QString &nom : fichiers) {
      QFile f(QStringLiteral(KS_LETTRES_TYPES "/") + nom);
      if (!f.open(QIODevice::ReadOnly))
        continue;
      QString texte = QString::fromUtf8(f.readAll());
      // Lettre looks for "\n\n" between paragraphs; with \r\n line ends it would find none and
      // make one paragraph of the whole letter.
      texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      TModele m;
      // In a file without a line end, fin is -1: left(-1) and mid(0) both give the whole text,
      // which becomes subject and body alike.
      const qsizetype fin = texte.indexOf(QLatin1Char('\n'));
      m.Objet = texte.left(fin).trimmed();
      if (m.Objet.startsWith(QStringLiteral("Objet :")))
        m.Objet = m.Objet.mid(7).trimmed();
      m.Corps = texte.mid(fin + 1).trimmed();
      Modeles.push_back(m);
    }
    if (Modeles.empty()) {
      Echec("no template in app/lettres-types");
      return;
    }

    const QString prenoms[] = {"Hélène", "Jérôme", "Zoé",   "François",
                               "Maëlle", "Noël",   "Agnès", "Loïc",
                               "Cécile", "Benoît"};
    const QString noms[] = {"Lefèvre",     "Müller",  "Gaëtan",   "Dupré",
                            "Bénard",      "Chérif",  "Lemaître", "Façon",
                            "Pérez-Núñez", "Rousseau"};
    // Everything comes from the index, so each run has the same persons. Names repeat after 100,
    // logins and addresses do not. For i = 37: "Mme", first name 7 and last name 3 of the lists,
    // login "eleve0037", password "Mdp-93003-l" (37 x 7919 = 293003, modulo 100000; letter 11
    // counted from a = 0).
    for (int i = 0; i < cCourriers; ++i) {
      TPersonne p;
      p.Civilite = i % 2 ? QStringLiteral("Mme") : QStringLiteral("M.");
      p.Prenom = prenoms[i % 10];
      p.Nom = noms[(i / 10) % 10];
      p.Login = QStringLiteral("eleve%1").arg(i, 4, 10, QLatin1Char('0'));
      p.MotDePasse = QStringLiteral("Mdp-%1-%2")
                         .arg(i * 7919 % 100000)
                         .arg(QChar(u'a' + i % 26));
      p.Email = p.Login + QStringLiteral("@familles.essai");
      Personnes.push_back(p);
    }

    // The texts the peer sends: our letters as they are written, with their
    // own Message-ID and date.
    TEnvoiCourriersHtml envoi(QStringLiteral("KsServeur"),
                              QStringLiteral("KsServeur banc"));
    // Filled by the same method as the timed batch, so both sides send the same letters. It needs
    // Entete, Modeles and Personnes complete, hence its place at the end of the setup.
    Remplir(envoi);
    const QString date = TCourrierHtml::GetDateRfc822();
    for (int i = 0; i < envoi.NombreCourriersHtml(); ++i) {
      TCourrierHtml *c = envoi.CourrierHtml(i);
      c->Finaliser(date);
      // Files are numbered from 1, in pairs: the .eml is the message, the .env its envelope, with
      // the sender on the first line and one recipient on each line after it.
      QFile eml(Textes + QStringLiteral("/%1.eml").arg(i + 1));
      QFile env(Textes + QStringLiteral("/%1.env").arg(i + 1));
      if (!eml.open(QIODevice::WriteOnly) || !env.open(QIODevice::WriteOnly)) {
        Echec("cannot write the texts");
        return;
      }
      // toLatin1 writes one byte per character and would lose any character outside Latin-1.
      eml.write(c->EntetesEtContenu(Parametres).toLatin1());
      env.write((Parametres.AdresseExpediteur + QLatin1Char('\n') +
                 c->AdressesDestinataires().join(QLatin1Char('\n')))
                    .toUtf8());
    }
  }
  // The end of its input tells the server to stop; after 5 seconds it is killed. This happens
  // before the members go, so the folder with its certificate and key is still there while it
  // runs.
  ~TBancCourriers() {
    Serveur.closeWriteChannel();
    if (!Serveur.waitForFinished(5000)) {
      Serveur.kill();
      Serveur.waitForFinished();
    }
  }

  // Only records the message; the constructor has to return by itself after the call.
  void Echec(const char *AMessage) { Erreur = QString::fromUtf8(AMessage); }

  // A letterhead: a band in the school's colours with its name, 600 x 120.
  static QByteArray PapierEnTete() {
    QImage image(600, 120, QImage::Format_RGB32);
    QPainter peintre(&image);
    QLinearGradient degrade(0, 0, 600, 0);
    degrade.setColorAt(0, QColor(20, 60, 130));
    degrade.setColorAt(1, QColor(240, 245, 255));
    peintre.fillRect(image.rect(), degrade);
    peintre.setPen(Qt::white);
    QFont police = peintre.font();
    police.setPixelSize(28);
    peintre.setFont(police);
    peintre.drawText(QRect(20, 10, 560, 50), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Lycée Émile-Zola"));
    police.setPixelSize(14);
    peintre.setFont(police);
    peintre.drawText(
        QRect(20, 60, 560, 50), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral(
            "12, rue des Écoles - 75005 Paris - vie-scolaire@lycee.essai"));
    // Painting is closed before the image is read for compression.
    peintre.end();
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
  }

  // The letter of person AIndice: its template filled, in HTML.
  QString Lettre(int AIndice, QString &AObjet) const {
    const TPersonne &p = Personnes[size_t(AIndice)];
    // The templates are dealt out in turn: with 12 of them, person 25 gets number 1. Modeles must
    // not be empty, or the modulo divides by zero; the constructor gives up before any letter in
    // that case.
    const TModele &m = Modeles[size_t(AIndice) % Modeles.size()];
    const QString civNom = p.Civilite + QLatin1Char(' ') + p.Nom;
    QString corps = m.Corps;
    // Several field names share a value because a person here has one login and one password. The
    // guillemets added below make a field match by its whole name only; a field missing from this
    // list stays in the letter as it is.
    const std::pair<const char *, QString> champs[] = {
        {"CivNomEns.", civNom},
        {"IdentNetEns.", p.Login},
        {"IdentNetEtu.", p.Login},
        {"IdentifiantPer.", p.Login},
        {"MotDePasseEns.", p.MotDePasse},
        {"MotDePasseEtu.", p.MotDePasse},
        {"MotDePassePer.", p.MotDePasse},
        {"EspaceNET", QStringLiteral("Espace numérique")},
        {"Periode", QStringLiteral("du 2 au 13 novembre")},
        {"Creneau", QStringLiteral("lundi 4 janvier à 10h00")},
        {"Duree", QStringLiteral("30 minutes")},
        {"Matiere", QStringLiteral("Mathématiques")},
    };
    for (const auto &[champ, valeur] : champs)
      corps.replace(QStringLiteral("«") + QLatin1String(champ) +
                        QStringLiteral("»"),
                    valeur);
    AObjet = m.Objet;
    QString html = TCourrierHtml::DebutHTML(m.Objet);
    // The name after "cid:" must equal the identifier Remplir gives the picture, or the letter
    // shows no letterhead.
    html += QStringLiteral(
        "<p><img src=\"cid:entete\" alt=\"Lycée Émile-Zola\"></p>\r\n<p>");
    html += (civNom + QStringLiteral(" (") + p.Prenom + QLatin1Char(' ') +
             p.Nom + QStringLiteral("),"))
                .toHtmlEscaped();
    html += QStringLiteral("</p>\r\n");
    for (const QString &paragraphe : corps.split(QStringLiteral("\n\n"))) {
      html += QStringLiteral("<p>");
      // Escaped first, then the line ends become breaks: in the other order the break tags would
      // be escaped too and appear as text. The field values are already in the body, so they are
      // escaped with it.
      html += paragraphe.trimmed().toHtmlEscaped().replace(
          QLatin1Char('\n'), QStringLiteral("<br>\r\n"));
      html += QStringLiteral("</p>\r\n");
    }
    html += TCourrierHtml::FinHTML();
    return html;
  }

  // Every letter into the batch.
  void Remplir(TEnvoiCourriersHtml &AEnvoi) const {
    for (int i = 0; i < cCourriers; ++i) {
      const TPersonne &p = Personnes[size_t(i)];
      TCourrierHtml *c = AEnvoi.CreerCourrier();
      c->AjouterDestinataire(
          TCourrierHtml::FormerAdresseEMail(p.Prenom, p.Nom, p.Email),
          TCourrierHtml::TypeDestinataire::Direct);
      QString objet;
      // Lettre also sets objet, so it has to run before SetTitre.
      c->SetContenuHtml(Lettre(i, objet));
      c->SetTitre(objet);
      // This method is const and QBuffer wants a modifiable array, hence the local one, which
      // shares Entete's bytes without copying them. A new buffer per letter starts reading at 0.
      // It lives until the end of this turn, so the letter must have read the picture by then.
      QByteArray image = Entete;
      QBuffer tampon(&image);
      tampon.open(QIODevice::ReadOnly);
      c->AjouterImageIncorporee(&tampon, QStringLiteral("entete.png"),
                                QStringLiteral("entete"));
    }
  }

  // The number of messages the server accepted so far; -1 when it did not say.
  int Recus() {
    // One line asked, one line answered. The wait also pushes the question out, as no event loop
    // is running. The count is a running total, so callers compare two readings.
    Serveur.write("COMPTE\n");
    while (!Serveur.canReadLine() && Serveur.waitForReadyRead(20000)) {
    }
    bool ok = false;
    const int n = Serveur.readLine().trimmed().toInt(&ok);
    return ok ? n : -1;
  }
};

// Not owned: it points to the local object of main, set before the benchmarks run and cleared
// before that object goes.
TBancCourriers *GBanc = nullptr;

void Nous_EnvoiCourriersHtml(benchmark::State &AEtat) {
  if (!GBanc->Erreur.isEmpty())
    return AEtat.SkipWithError(GBanc->Erreur.toUtf8().constData());
  // Read before the loop because the server's total also holds earlier repetitions and the peer's
  // messages. Both readings lie outside the timed part.
  const int avant = GBanc->Recus();
  for (auto _ : AEtat) {
    TEnvoiCourriersHtml envoi(QStringLiteral("KsServeur"),
                              QStringLiteral("KsServeur banc"));
    // Building the letters is timed along with sending them, while the peer finds its texts ready.
    GBanc->Remplir(envoi);
    const Ptr<IResultat> resultat =
        envoi.EnvoyerTout(GBanc->Parametres, nullptr, nullptr);
    TResultatEnvoiCourriersHtml *detail =
        TResultatEnvoiCourriersHtml::Detail(resultat.get());
    // Either there is no detailed result or some letters were not sent; the result's message
    // becomes the error shown.
    if (!detail || detail->NombreEnvois() != cCourriers) {
      AEtat.SkipWithError(resultat->GetMessage().toUtf8().constData());
      return;
    }
  }
  if (GBanc->Recus() - avant != cCourriers)
    AEtat.SkipWithError("the server did not receive the 1,000 letters");
}
// The check on the server's count expects exactly one iteration: two would add 2,000 to the total
// and fail it. More runs have to come from repetitions.
BENCHMARK(Nous_EnvoiCourriersHtml)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void Pair_Smtplib(benchmark::State &AEtat) {
  if (!GBanc->Erreur.isEmpty())
    return AEtat.SkipWithError(GBanc->Erreur.toUtf8().constData());
  for (auto _ : AEtat) {
    QProcess p;
    p.start(Python(),
            {QStringLiteral(KS_PAIR_COURRIERS), QStringLiteral("client"),
             QString::number(GBanc->Port), GBanc->Ca, GBanc->Textes});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
      AEtat.SkipWithError(p.readAllStandardError().constData());
      return;
    }
    const QList<QByteArray> lignes =
        p.readAllStandardOutput().trimmed().split('\n');
    // The client prints two lines, its time in seconds and the number of messages delivered. Empty
    // output still splits into one element, so it is refused here too.
    if (lignes.size() != 2 || lignes[1].trimmed().toInt() != cCourriers) {
      AEtat.SkipWithError("smtplib did not deliver the 1,000 texts");
      return;
    }
    // The time the client measured itself, so starting the interpreter does not count against the
    // peer.
    AEtat.SetIterationTime(lignes[0].toDouble());
  }
}
BENCHMARK(Pair_Smtplib)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace

int main(int argc, char **argv) {
  // Set before the application object, which reads it when constructed, so that the benchmark runs
  // without a display; a value already set is kept. The graphical application is needed for the
  // text drawn in the letterhead.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  ks::InitialiserMessaging();
  {
    // The block ends the setup object, and with it the server and the registry, before
    // FinaliserMessaging.
    TBancCourriers banc;
    GBanc = &banc;
    // The run goes on after a failed setup: each benchmark then reports the same reason as its own
    // error.
    if (!banc.Erreur.isEmpty())
      std::fprintf(stderr, "setup failed: %s\n",
                   banc.Erreur.toUtf8().constData());
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const auto nous = rapporteur.MedianeReelle("Nous_EnvoiCourriersHtml");
    const auto pair = rapporteur.MedianeReelle("Pair_Smtplib");
    if (nous && pair && *pair > 0)
      std::printf("\nReal time of 1,000 HTML letters (letterhead inline) over "
                  "one STARTTLS+AUTH session to aiosmtpd, "
                  "median of the runs (ms): ours (written and sent) %.1f, "
                  "smtplib (texts written beforehand) %.1f, "
                  "ratio %.2fx the peer's time (goal 1.5x)\n",
                  *nous, *pair, *nous / *pair);
    GBanc = nullptr;
  }
  ks::FinaliserMessaging();
  benchmark::Shutdown();
  return 0;
}
