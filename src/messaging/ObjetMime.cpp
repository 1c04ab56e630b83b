#include "messaging/ObjetMime.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/Chaines.h"
#include "core/text/EntitesCaracteres.h"
#include "core/text/EntitesHtml.h"
#include "core/text/RoutinesTexte.h"
#include "messaging/ClientSmtp.h"

namespace ks {

KS_CHAINE_RESSOURCE(ObjetMime, PreambuleMultipart, "This is a multi-part message in MIME format.")
KS_CHAINE_RESSOURCE(ObjetMime, EnteteInvalide, "En-tête de courrier invalide : %s")
KS_CHAINE_RESSOURCE(ObjetMime, AdresseInvalide, "Adresse électronique invalide : %s")
KS_CHAINE_RESSOURCE(ObjetMime, PieceJointeIlisible, "La pièce jointe %s n'a pas pu être lue : %s")
KS_CHAINE_RESSOURCE(ObjetMime, BanniereEnvoi, "Mail envoyé le %s aux destinataires suivants :")

namespace {

const QString cCrLf = QStringLiteral("\r\n");
constexpr int cLongueurMotEncode = 75;   // RFC 2047
constexpr int cLargeurLigne = 78;        // folded at a blank past it
constexpr int cLongueurMaxLigne = 998;   // RFC 5322

bool EstBlanc(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The bytes written as they are inside an encoded word.
bool OctetSur(uchar c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '!' || c == '*' ||
         c == '+' || c == '-' || c == '/';
}

QString EncoderQ(const QString& ATexte) {
  QString resultat;
  for (const uchar c : ATexte.toUtf8()) {
    if (OctetSur(c)) resultat += QLatin1Char(char(c));
    else resultat += QStringLiteral("=%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper();
  }
  return resultat;
}

// The encoded words of ATexte, each at most 75 characters and holding whole
// characters, separated by a blank (ignored between encoded words).
// AColonne: where the first word starts, so that it ends before 78 columns
// when it can.
QString MotsEncodes(const QString& ATexte, qsizetype AColonne) {
  const QString debut = QStringLiteral("=?utf-8?Q?"), fin = QStringLiteral("?=");
  const qsizetype cadre = debut.size() + fin.size();
  // Too little room left: the word goes to the next line, whole.
  qsizetype place = cLongueurMotEncode - cadre;
  if (cLargeurLigne - AColonne >= cadre + 20) place = std::min<qsizetype>(place, cLargeurLigne - AColonne - cadre);
  QStringList mots;
  QString courant;
  for (qsizetype i = 0; i < ATexte.size();) {
    const qsizetype n = ATexte.at(i).isHighSurrogate() && i + 1 < ATexte.size() ? 2 : 1;
    const QString code = EncoderQ(ATexte.mid(i, n));
    if (!courant.isEmpty() && courant.size() + code.size() > place) {
      mots.append(debut + courant + fin);
      courant.clear();
      place = cLongueurMotEncode - cadre;
    }
    courant += code;
    i += n;
  }
  mots.append(debut + courant + fin);
  return mots.join(QLatin1Char(' '));
}

// One output line of a header: its words above ASCII encoded.
QString EncoderLigne(const QString& ALigne) {
  QStringList jetons;
  for (qsizetype i = 0; i < ALigne.size();) {
    const bool blanc = EstBlanc(ALigne.at(i));
    qsizetype j = i;
    while (j < ALigne.size() && EstBlanc(ALigne.at(j)) == blanc) ++j;
    jetons.append(ALigne.mid(i, j - i));
    i = j;
  }
  std::vector<bool> encoder(size_t(jetons.size()));
  bool guillemets = false;
  for (qsizetype i = 0; i < jetons.size(); ++i) {
    encoder[size_t(i)] = ContientCaractereNonAscii(jetons.at(i));
    if (encoder[size_t(i)] && jetons.at(i).contains(QLatin1Char('"'))) guillemets = true;
  }
  if (guillemets)
    for (qsizetype i = 0; i < jetons.size(); ++i)
      if (jetons.at(i).contains(QLatin1Char('"'))) encoder[size_t(i)] = true;
  // Neighbouring encoded tokens joined when what lies between costs little.
  qsizetype precedent = -1;
  for (qsizetype i = 0; i < jetons.size(); ++i) {
    if (!encoder[size_t(i)]) continue;
    if (precedent >= 0 && precedent + 1 < i) {
      qsizetype croissance = 0;
      for (qsizetype k = precedent + 1; k < i; ++k) croissance += EncoderQ(jetons.at(k)).size() - jetons.at(k).size();
      if (croissance < 12)
        for (qsizetype k = precedent + 1; k < i; ++k) encoder[size_t(k)] = true;
    }
    precedent = i;
  }
  QString resultat;
  for (qsizetype i = 0; i < jetons.size();) {
    if (!encoder[size_t(i)]) {
      resultat += jetons.at(i++);
      continue;
    }
    QString suite;
    while (i < jetons.size() && encoder[size_t(i)]) suite += jetons.at(i++);
    // A display name before its address ("Name" <address>): an encoded word
    // stands for the quoted string, without the quotes.
    const bool nomAffiche = suite.size() >= 2 && suite.startsWith(QLatin1Char('"')) &&
                            suite.endsWith(QLatin1Char('"')) && i + 1 < jetons.size() &&
                            jetons.at(i + 1).startsWith(QLatin1Char('<'));
    resultat += MotsEncodes(nomAffiche ? suite.mid(1, suite.size() - 2) : suite, resultat.size());
  }
  return resultat;
}

// An encoded line folded at blanks before 78 columns where it would pass
// them, and cut at 998 at the latest.
QStringList PlierLigne(const QString& ALigne) {
  QStringList lignes;
  QString reste = ALigne;
  bool suite = false;
  while (reste.size() > cLargeurLigne) {
    // The first line keeps its first word after the header's name.
    qsizetype minimum = 0;
    if (!suite) {
      minimum = reste.indexOf(QLatin1Char(':'));
      while (minimum >= 0 && minimum < reste.size() && !EstBlanc(reste.at(minimum))) ++minimum;
      while (minimum >= 0 && minimum < reste.size() && EstBlanc(reste.at(minimum))) ++minimum;
      if (minimum < 0) minimum = 0;
    }
    qsizetype coupure = -1;
    for (qsizetype i = std::min<qsizetype>(cLargeurLigne, reste.size() - 1); i > minimum; --i)
      if (EstBlanc(reste.at(i))) {
        coupure = i;
        break;
      }
    if (coupure <= 0) {
      // No blank before 78: the first one after it, or 998.
      for (qsizetype i = std::max<qsizetype>(cLargeurLigne + 1, minimum + 1); i < reste.size() && i < cLongueurMaxLigne; ++i)
        if (EstBlanc(reste.at(i))) {
          coupure = i;
          break;
        }
      if (coupure <= 0) {
        if (reste.size() <= cLongueurMaxLigne) break;
        coupure = cLongueurMaxLigne - 1;
        lignes.append(reste.left(coupure));
        reste = QLatin1Char(' ') + reste.mid(coupure);
        suite = true;
        continue;
      }
    }
    lignes.append(reste.left(coupure));
    reste = reste.mid(coupure);  // the blank starts the folded line
    suite = true;
  }
  lignes.append(reste);
  return lignes;
}

// Leading and trailing control characters and blanks dropped.
QString Rogner(const QString& ATexte) {
  qsizetype debut = 0, fin = ATexte.size();
  while (debut < fin && ATexte.at(debut).unicode() <= 0x20) ++debut;
  while (fin > debut && ATexte.at(fin - 1).unicode() <= 0x20) --fin;
  return ATexte.mid(debut, fin - debut);
}

bool ContientFinDeLigne(const QString& ATexte) {
  return ATexte.contains(QLatin1Char('\r')) || ATexte.contains(QLatin1Char('\n'));
}

QString EchapperHtml(QString ATexte) {
  ATexte.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  ATexte.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  ATexte.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  return ATexte;
}

// The bare address of an entry: between the first "<" and the next ">", or the whole.
QString AdresseNue(const QString& AEntree) {
  const qsizetype debut = AEntree.indexOf(QLatin1Char('<'));
  if (debut < 0) return AEntree;
  const qsizetype fin = AEntree.indexOf(QLatin1Char('>'), debut + 1);
  return fin < 0 ? AEntree.mid(debut + 1) : AEntree.mid(debut + 1, fin - debut - 1);
}

// An entry that can stand in a header and whose address can stand in a
// command: at most one "<" before one ">" and nothing after it, an address
// holding an "@", no control character or blank.
bool EntreeValide(const QString& AEntree) {
  const qsizetype ouvrant = AEntree.count(QLatin1Char('<')), fermant = AEntree.count(QLatin1Char('>'));
  if (ouvrant != fermant || ouvrant > 1) return false;
  if (ouvrant == 1) {
    const qsizetype debut = AEntree.indexOf(QLatin1Char('<')), fin = AEntree.indexOf(QLatin1Char('>'));
    if (fin < debut || !Rogner(AEntree.mid(fin + 1)).isEmpty()) return false;
  }
  for (const QChar c : AEntree)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  const QString adresse = AdresseNue(AEntree);
  if (!adresse.contains(QLatin1Char('@')) || adresse.startsWith(QLatin1Char('@')) || adresse.endsWith(QLatin1Char('@')))
    return false;
  return TClientSmtp::AdresseAcceptable(adresse);
}

const QHash<QString, QString>& TypesMedia() {
  static const QHash<QString, QString> types = {
      {"txt", "text/plain"}, {"htm", "text/html"}, {"html", "text/html"}, {"css", "text/css"},
      {"png", "image/png"}, {"gif", "image/gif"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"},
      {"bmp", "image/bmp"}, {"tif", "image/tiff"}, {"bz2", "application/x-bzip"}, {"gz", "application/x-gzip"},
      {"tar", "application/x-tar"}, {"zip", "application/zip"}, {"aif", "audio/aiff"}, {"aiff", "audio/aiff"},
      {"mid", "audio/mid"}, {"midi", "audio/mid"}, {"mp3", "audio/mpeg"}, {"ogg", "audio/ogg"},
      {"wav", "audio/wav"}, {"wma", "audio/x-ms-wma"}, {"asf", "video/x-ms-asf"}, {"asx", "video/x-ms-asf"},
      {"avi", "video/avi"}, {"mpg", "video/mpeg"}, {"mpeg", "video/mpeg"}, {"wmv", "video/x-ms-wmv"},
      {"wmx", "video/x-ms-wmx"}, {"xml", "text/xml"}, {"xsl", "text/xsl"}, {"doc", "application/msword"},
      {"rtf", "application/msword"}, {"xls", "application/excel"}, {"pps", "application/vnd.ms-powerpoint"},
      {"ppt", "application/vnd.ms-powerpoint"}, {"pdf", "application/pdf"}, {"ai", "application/postscript"},
      {"eps", "application/postscript"}, {"psd", "image/psd"}, {"swf", "application/x-shockwave-flash"},
      {"ra", "audio/vnd.rn-realaudio"}, {"ram", "audio/x-pn-realaudio"}, {"rm", "application/vnd.rn-realmedia"},
      {"rv", "video/vnd.rn-realvideo"}, {"exe", "application/x-msdownload"}};
  return types;
}

}  // namespace

// ---------------------------------------------------------------------------

TObjetMime::TObjetMime(const QString& ATypeMedia, const QString& ACodage) {
  FEntetes.append(QStringLiteral("Content-Type: ") + ATypeMedia);
  if (!ACodage.isEmpty()) FEntetes.append(QStringLiteral("Content-Transfer-Encoding: ") + ACodage);
}

TObjetMime::~TObjetMime() = default;

void TObjetMime::AjouterEntete(const QString& AEntete) { FEntetes.append(AEntete); }

TObjetMime* TObjetMime::AjouterSection(const QString& ATypeMedia, const QString& ACodage) {
  FSections.push_back(std::make_unique<TObjetMime>(ATypeMedia, ACodage));
  return FSections.back().get();
}

QString TObjetMime::EcrireLigneEntete(const QString& ALigne) {
  // After each "; " not preceded by a blank, the rest on a tab line.
  QStringList morceaux;
  QString courant;
  for (qsizetype i = 0; i < ALigne.size(); ++i) {
    if (ALigne.at(i) == QLatin1Char(';') && i + 1 < ALigne.size() && ALigne.at(i + 1) == QLatin1Char(' ') &&
        (i == 0 || !EstBlanc(ALigne.at(i - 1)))) {
      morceaux.append(courant + QLatin1Char(';'));
      courant = QStringLiteral("\t");
      ++i;
      continue;
    }
    courant += ALigne.at(i);
  }
  morceaux.append(courant);
  QStringList lignes;
  for (const QString& morceau : morceaux) lignes += PlierLigne(EncoderLigne(morceau));
  return lignes.join(cCrLf);
}

QString TObjetMime::EnChaine(const QStringList& AEntetesSuplementaires, bool AConteneur) const {
  if (FSections.size() == 1 && FReduireSiUneSeuleSection)
    return FSections.front()->EnChaine(AEntetesSuplementaires, AConteneur);
  QString resultat;
  QStringList lignes;
  if (AConteneur) lignes.append(QStringLiteral("MIME-Version: 1.0"));
  lignes += FEntetes;
  lignes += AEntetesSuplementaires;
  for (const QString& ligne : lignes) resultat += EcrireLigneEntete(ligne) + cCrLf;
  if (!FSections.empty()) {
    if (AConteneur) resultat += cCrLf + ObjetMime_RS_PreambuleMultipart() + cCrLf;
    for (const auto& section : FSections)
      resultat += cCrLf + QStringLiteral("--") + FSeparateur + cCrLf + section->EnChaine({}, false);
    resultat += cCrLf + QStringLiteral("--") + FSeparateur + QStringLiteral("--") + cCrLf;
  } else {
    resultat += cCrLf + Rogner(FContenu) + cCrLf;
  }
  return resultat;
}

QString TObjetMime::EncoderEnBase64(const QByteArray& AOctets) {
  const QByteArray base64 = AOctets.toBase64();
  QString resultat;
  resultat.reserve(base64.size() + base64.size() / 38 + 2);
  for (qsizetype i = 0; i < base64.size(); i += 76) {
    if (i > 0) resultat += cCrLf;
    resultat += QString::fromLatin1(base64.mid(i, 76));
  }
  return resultat;
}

bool TObjetMime::EncoderEnBase64(QIODevice* AFlux, QString& AResultat, QString& AErreur) {
  AResultat.clear();
  if (!AFlux) return true;
  if (!AFlux->isReadable() || (!AFlux->isSequential() && !AFlux->seek(0))) {
    AErreur = AFlux->errorString();
    return false;
  }
  QByteArray octets;
  while (true) {
    char tampon[65536];
    const qint64 n = AFlux->read(tampon, sizeof tampon);
    if (n < 0) {
      AErreur = AFlux->errorString();
      return false;
    }
    if (n == 0) break;
    octets.append(tampon, n);
  }
  AResultat = EncoderEnBase64(octets);
  return true;
}

// ---------------------------------------------------------------------------

TCourrierHtml::TCourrierHtml(const QString& ASeparateur)
    : TObjetMime(QStringLiteral("multipart/mixed; boundary=\"%1\"").arg(ASeparateur), QString()) {
  FSeparateur = ASeparateur;
  FReduireSiUneSeuleSection = true;
  TObjetMime* corps = AjouterSection(
      QStringLiteral("multipart/related; type=\"text/html\"; boundary=\"%1_Corps\"").arg(ASeparateur), QString());
  corps->SetSeparateur(ASeparateur + QStringLiteral("_Corps"));
  corps->SetReduireSiUneSeuleSection(true);
  corps->AjouterSection(QStringLiteral("text/html; charset=\"us-ascii\""), QStringLiteral("7bit"));
}

void TCourrierHtml::AjouterDestinataire(const QString& ADestinataire, TypeDestinataire AType) {
  FDestinataires[int(AType)].append(ADestinataire);
}

void TCourrierHtml::AjouterDestinataire(const QStringList& ADestinataires, TypeDestinataire AType) {
  FDestinataires[int(AType)] += ADestinataires;
}

void TCourrierHtml::AjouterEntetePersonnalise(const QString& AEntete) { FEntetesSup.append(AEntete); }

QStringList TCourrierHtml::AdressesDestinataires() const {
  QStringList adresses;
  for (const QStringList& liste : FDestinataires)
    for (const QString& entree : liste) adresses.append(AdresseNue(entree));
  QCollator collateur(QLocale(QLocale::French, QLocale::France));
  collateur.setCaseSensitivity(Qt::CaseSensitive);
  std::sort(adresses.begin(), adresses.end(), collateur);
  adresses.erase(std::unique(adresses.begin(), adresses.end()), adresses.end());
  return adresses;
}

QStringList TCourrierHtml::FormerAdresseEMail(const QString& APrenom, const QString& ANom, const QString& AEmail) {
  auto assainir = [](QString ATexte) {
    for (QChar& c : ATexte)
      if (c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>')) c = QLatin1Char('_');
    return ATexte;
  };
  QString nom = !APrenom.isEmpty() && !ANom.isEmpty() ? APrenom + QLatin1Char(' ') + ANom
                                                      : (APrenom.isEmpty() ? ANom : APrenom);
  nom = assainir(nom);
  QStringList resultat;
  for (const QString& adresse : assainir(AEmail).split(QLatin1Char(';'))) {
    const QString entree = QLatin1Char('<') + adresse + QLatin1Char('>');
    resultat.append(nom.isEmpty() ? entree : QLatin1Char('"') + nom + QStringLiteral("\" ") + entree);
  }
  return resultat;
}

QString TCourrierHtml::GetDateRfc822(const QDateTime& AMoment, const QTimeZone& AZone) {
  static const char* const jours[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* const mois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QDateTime local = AZone.isValid() ? AMoment.toTimeZone(AZone) : AMoment.toUTC();
  const QDate d = local.date();
  const QTime t = local.time();
  const int decalage = AZone.isValid() ? local.offsetFromUtc() / 60 : 0;
  const int absolu = std::abs(decalage);
  return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8%9%10")
      .arg(QLatin1String(jours[d.dayOfWeek() - 1]))
      .arg(d.day(), 2, 10, QLatin1Char('0'))
      .arg(QLatin1String(mois[d.month() - 1]))
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(t.hour(), 2, 10, QLatin1Char('0'))
      .arg(t.minute(), 2, 10, QLatin1Char('0'))
      .arg(t.second(), 2, 10, QLatin1Char('0'))
      .arg(decalage >= 0 ? QLatin1Char('+') : QLatin1Char('-'))
      .arg(absolu / 60, 2, 10, QLatin1Char('0'))
      .arg(absolu % 60, 2, 10, QLatin1Char('0'));
}

QString TCourrierHtml::GetDateRfc822() {
  return GetDateRfc822(QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
}

QString TCourrierHtml::ExtraireExtension(const QString& ANomCompletFichier) {
  const qsizetype point = ANomCompletFichier.indexOf(QLatin1Char('.'));
  return point < 0 ? QString() : ANomCompletFichier.mid(point + 1);
}

QString TCourrierHtml::TypeMediaDeNom(const QString& ANomFichier) {
  return TypesMedia().value(ExtraireExtension(ANomFichier), QStringLiteral("application/octet-stream"));
}

QString TCourrierHtml::DebutHTML(const QString& ATitre) {
  return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                        "<html>\r\n"
                        "  <head>\r\n"
                        "    <meta http-equiv=\"Content-Type\"\r\n"
                        "          content=\"text/html; charset=us-ascii\">\r\n"
                        "    <title>") +
         EchapperHtml(ATitre) + QStringLiteral("</title>\r\n  </head>\r\n  <body>\r\n");
}

QString TCourrierHtml::FinHTML() { return QStringLiteral("  </body>\r\n</html>"); }

TObjetMime* TCourrierHtml::AjouterBase64(TObjetMime* AParent, QIODevice* AFlux, const QString& ANom,
                                         const QString& ADisposition, const QString& AIdentifiant) {
  const QString nomSur = NomFichierValide(ANom);
  if (ContientFinDeLigne(ANom)) FErreurs.append(Format(ObjetMime_RS_EnteteInvalide(), ANom));
  TObjetMime* section = AParent->AjouterSection(
      TypeMediaDeNom(nomSur) + QStringLiteral("; name=\"%1\"").arg(nomSur), QStringLiteral("base64"));
  if (!AIdentifiant.isEmpty()) section->AjouterEntete(QStringLiteral("Content-ID: <%1>").arg(AIdentifiant));
  section->AjouterEntete(QStringLiteral("Content-Description: ") + nomSur);
  section->AjouterEntete(QStringLiteral("Content-Disposition: %1; filename=\"%2\"").arg(ADisposition, nomSur));
  QString contenu, erreur;
  if (!EncoderEnBase64(AFlux, contenu, erreur)) FErreurs.append(Format(ObjetMime_RS_PieceJointeIlisible(), ANom, erreur));
  section->SetContenu(contenu);
  return section;
}

TObjetMime* TCourrierHtml::AjouterPieceJointe(QIODevice* APieceJointe, const QString& ANomPieceJointe) {
  return AjouterBase64(this, APieceJointe, ANomPieceJointe, QStringLiteral("attachment"), QString());
}

TObjetMime* TCourrierHtml::AjouterFichierJoint(const QString& AChemin) {
  QFile fichier(AChemin);
  const QString nom = QFileInfo(AChemin).fileName();
  if (!fichier.open(QIODevice::ReadOnly)) {
    FErreurs.append(Format(ObjetMime_RS_PieceJointeIlisible(), nom, fichier.errorString()));
    return AjouterPieceJointe(nullptr, nom);
  }
  return AjouterPieceJointe(&fichier, nom);
}

TObjetMime* TCourrierHtml::AjouterImageIncorporee(QIODevice* AImage, const QString& ANomImage,
                                                  const QString& AIdentifiant) {
  if (ContientFinDeLigne(AIdentifiant) || AIdentifiant.contains(QLatin1Char('>')))
    FErreurs.append(Format(ObjetMime_RS_EnteteInvalide(), AIdentifiant));
  return AjouterBase64(Corps(), AImage, ANomImage, QStringLiteral("inline"), AIdentifiant);
}

QString TCourrierHtml::ContenuHtml() const {
  const TEntitesHtml& entites = *TEntitesHtmlParDefaut::GetEntites();
  return DecoderEntites(SectionHtml()->Contenu(), entites, true);
}

void TCourrierHtml::SetContenuHtml(const QString& AHtml) {
  QString html = AHtml;
  html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  html.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  html.replace(QLatin1Char('\n'), cCrLf);
  SectionHtml()->SetContenu(
      EncoderCaracteresHorsEncodage(html, TEncodage::ASCII(), *TEntitesHtmlParDefaut::GetEntites()));
}

void TCourrierHtml::CreerCopieDeSauvegarde(const QString& AAdresseCopie, const QDateTime& AMaintenant) {
  const QLocale francais(QLocale::French, QLocale::France);
  QString jour = francais.dayName(AMaintenant.date().dayOfWeek(), QLocale::ShortFormat);
  while (jour.endsWith(QLatin1Char('.'))) jour.chop(1);
  const QString quand = jour + QLatin1Char('.') + AMaintenant.toString(QStringLiteral(" dd/MM/yyyy hh:mm"));
  QString banniere = QString(80, QLatin1Char('=')) + cCrLf + Format(ObjetMime_RS_BanniereEnvoi(), quand);
  static const char* const etiquettes[] = {"A:", "Cc:", "Cci:"};
  for (int i = 0; i < 3; ++i)
    banniere += cCrLf + QLatin1String(etiquettes[i]) + QLatin1Char(' ') + FDestinataires[i].join(QStringLiteral("; "));
  banniere += cCrLf + QString(80, QLatin1Char('=')) + cCrLf + cCrLf;
  banniere = EchapperHtml(banniere);
  banniere.replace(cCrLf, QStringLiteral("<br>") + cCrLf);
  QString html = ContenuHtml();
  static const QRegularExpression body(QStringLiteral("<body>"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch trouve = body.match(html);
  if (trouve.hasMatch()) html.replace(trouve.capturedStart(), trouve.capturedLength(), QStringLiteral("<body>") + banniere);
  SetContenuHtml(html);
  FIdentifiant = QStringLiteral("Copy") + FIdentifiant;
  for (QStringList& liste : FDestinataires) liste.clear();
  FDestinataires[int(TypeDestinataire::Direct)] = AAdresseCopie.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void TCourrierHtml::CreerCopieDeSauvegarde(const QString& AAdresseCopie) {
  CreerCopieDeSauvegarde(AAdresseCopie, QDateTime::currentDateTime());
}

QString TCourrierHtml::EntetesEtContenu(const TypeParametresSmtp& AParametres) const {
  if (!FErreurs.isEmpty()) throw Exception(FErreurs.first());
  // Header values: no line ending could start another header.
  const QStringList valeurs = QStringList{AParametres.NomExpediteur, AParametres.AdresseExpediteur,
                                          AParametres.AdresseReponse, FDeLaPartDe, FTitre, FNomMailer,
                                          FIdentifiant, FDateRfc822} +
                              FEntetesSup + FDestinataires[0] + FDestinataires[1] + FDestinataires[2];
  for (const QString& valeur : valeurs)
    if (ContientFinDeLigne(valeur)) throw Exception(Format(ObjetMime_RS_EnteteInvalide(), valeur));
  for (const QStringList& liste : FDestinataires)
    for (const QString& entree : liste)
      if (!EntreeValide(entree)) throw Exception(Format(ObjetMime_RS_AdresseInvalide(), entree));
  if (!EntreeValide(AParametres.AdresseExpediteur))
    throw Exception(Format(ObjetMime_RS_AdresseInvalide(), AParametres.AdresseExpediteur));
  if (!AParametres.AdresseReponse.isEmpty() && !EntreeValide(AParametres.AdresseReponse))
    throw Exception(Format(ObjetMime_RS_AdresseInvalide(), AParametres.AdresseReponse));

  QStringList entetes;
  entetes.append(QStringLiteral("From: ") +
                 FormerAdresseEMail(QString(), AParametres.NomExpediteur, AParametres.AdresseExpediteur).first());
  if (!AParametres.AdresseReponse.isEmpty()) entetes.append(QStringLiteral("Reply-To: ") + AParametres.AdresseReponse);
  if (!FDeLaPartDe.isEmpty()) entetes.append(QStringLiteral("Sender: ") + FDeLaPartDe);
  auto destinataires = [&entetes](const QString& ANom, const QStringList& AListe) {
    for (qsizetype i = 0; i < AListe.size(); ++i) {
      const QString debut = i == 0 ? ANom + QStringLiteral(": ") : QStringLiteral("\t");
      entetes.append(debut + AListe.at(i) + (i + 1 < AListe.size() ? QStringLiteral(",") : QString()));
    }
  };
  destinataires(QStringLiteral("TO"), FDestinataires[int(TypeDestinataire::Direct)]);
  destinataires(QStringLiteral("CC"), FDestinataires[int(TypeDestinataire::EnCopie)]);
  entetes.append(QStringLiteral("Subject: ") + FTitre);
  entetes.append(QStringLiteral("Date: ") + FDateRfc822);
  entetes.append(QStringLiteral("X-Mailer: ") + FNomMailer);
  entetes.append(QStringLiteral("Message-ID: <") + FIdentifiant + QLatin1Char('>'));
  entetes += FEntetesSup;
  return EnChaine(entetes, true);
}

KS_CLASSE_DEFINIE(TObjetMime)
KS_CLASSE_DEFINIE(TCourrierHtml)

}  // namespace ks
