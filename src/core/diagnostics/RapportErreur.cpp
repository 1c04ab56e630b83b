/*
 * Gathers what is known of an exception and of the machine, turns it into an XML document and
 * posts it over HTTPS. DocumentRapport and EnvoyerRapport both take their data from DonneesRapport
 * and a fresh service from CreerService, so the text shown and the text sent have one source. The
 * administration class adds a short-lived state, the exception on display, which is set only while
 * GererException runs. A failure before the job starts ends in EnvoyerRapport's catch, and a later
 * one in the empty TraiterReponse.
 */
#include "core/diagnostics/RapportErreur.h"

#include <grp.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <QLocale>
#include <QUrl>
#include <vector>

#include "core/application/LancementADistance.h"
#include "core/application/MessagesSimples.h"
#include "core/application/OptionsWrapper.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/system/Hachage.h"
#include "core/system/Horloge.h"
#include "core/text/RoutinesXml.h"
#include "core/text/Xml.h"

namespace ks {

KS_CHAINE_RESSOURCE(RapportErreur, GroupesIllisibles, "Groupes de l'utilisateur illisibles")
KS_CHAINE_RESSOURCE(RapportErreur, ErreurSurvenue, "Une erreur est survenue")

namespace rapport_erreur {

const QString cAdresseRapportParDefaut = QStringLiteral("https://www.quarnsolvane.example/rapport-erreur.php");

QString Booleen(bool AValeur) { return AValeur ? QStringLiteral("True") : QStringLiteral("False"); }

// The comment as it is sent: "<", ">" and apostrophes become blanks.
QString CommentaireEnvoye(const QString& ACommentaire) {
  QString commentaire = ACommentaire;
  // Characters are replaced one for one, so the length is kept: "<la base>" gives " la base ", and
  // blanks already around it stay, doubling up.
  for (QChar& c : commentaire)
    if (c == u'<' || c == u'>' || c == u'\'') c = u' ';
  return commentaire;
}

}  // namespace rapport_erreur

QString AdresseRapportErreur() {
  const TypeOptionsCommunProduitsRapportErreurTest& test = OptionsCommunProduits.RapportErreurTest;
  return test.urlactive ? test.url : rapport_erreur::cAdresseRapportParDefaut;
}

QString NomCompletMachine() {
  char hote[256] = {};
  // The last byte of the zeroed buffer is kept out of the call, so the name ends with a zero even
  // when it is cut to fit. On failure the empty result makes Document leave IdMachine without text
  // rather than hash an empty name.
  if (::gethostname(hote, sizeof hote - 1) != 0) return {};
  QString nom = QString::fromLocal8Bit(hote);
  char domaine[256] = {};
  if (::getdomainname(domaine, sizeof domaine - 1) == 0) {
    const QString d = QString::fromLocal8Bit(domaine);
    // Linux answers "(none)" when no domain is set; adding it would change the name and so the
    // hash that identifies the machine.
    if (!d.isEmpty() && d != QLatin1String("(none)")) nom += u'.' + d;
  }
  return nom;
}

QString TexteSysteme() {
  struct utsname systeme {};
  if (::uname(&systeme) != 0) return {};
  // One arg call with four values substitutes in a single pass, so a "%1" inside a system string
  // would not be replaced in its turn.
  return QStringLiteral("%1 %2 %3 %4")
      .arg(QString::fromLocal8Bit(systeme.sysname), QString::fromLocal8Bit(systeme.release),
           QString::fromLocal8Bit(systeme.version), QString::fromLocal8Bit(systeme.machine));
}

bool UtilisateurAdministrateur() {
  if (::geteuid() == 0) return true;
  const int nombre = ::getgroups(0, nullptr);
  if (nombre < 0) throw Exception(RapportErreur_RS_GroupesIllisibles());
  // One entry more than counted keeps the size above zero: with no supplementary group, a second
  // call with size 0 would again only count. The list is then cut to the number really read.
  std::vector<gid_t> groupes(size_t(nombre) + 1);
  const int lus = ::getgroups(int(groupes.size()), groupes.data());
  if (lus < 0) throw Exception(RapportErreur_RS_GroupesIllisibles());
  groupes.resize(size_t(lus));
  for (const char* nom : {"sudo", "wheel", "admin"}) {
    const group* groupe = ::getgrnam(nom);
    // A group absent from this system is skipped, since the names differ between distributions.
    if (!groupe) continue;
    for (gid_t g : groupes)
      if (g == groupe->gr_gid) return true;
  }
  return false;
}

QString DateHeureXmlRapport(const QDateTime& AMoment) {
  const QDateTime& local = AMoment;
  QString texte = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  const int decalage = local.offsetFromUtc();
  if (decalage == 0) return texte + u'Z';
  // The sign is written apart, so the digits come from the absolute value: -12600 seconds give 210
  // minutes, then 210 / 60 = 3 and 210 % 60 = 30, hence "-03:30".
  const int minutes = std::abs(decalage) / 60;
  return texte + (decalage < 0 ? u'-' : u'+') +
         QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------------------

TServiceRapportErreur::TServiceRapportErreur(QString ANomProduit, QString AAdresseErreur, TypeVersion AVersion,
                                             QString APaysDistrib, QString ANomComposant)
    : FNomProduit(std::move(ANomProduit)),
      FNomComposant(std::move(ANomComposant)),
      FPaysDistrib(std::move(APaysDistrib)),
      FVersion(std::move(AVersion)),
      FAdresseErreur(std::move(AAdresseErreur)) {}

QByteArray TServiceRapportErreur::Document(const TypeDonneesRapportErreur& ADonnees) const {
  TDocumentXml document;
  TNoeudXml racine = document.CreerElementDocument(QStringLiteral("RapportErreur"));
  racine.SetAttribut(QStringLiteral("version"), QStringLiteral("1.0"));
  TNoeudXml identification = racine.AjouterElement(QStringLiteral("IdentificationErreur"));
  TNoeudXml produit = identification.AjouterElement(QStringLiteral("Produit"));
  produit.SetAttribut(QStringLiteral("NomProduit"), FNomProduit);
  produit.SetAttribut(QStringLiteral("NomComposant"), FNomComposant);
  produit.SetAttribut(QStringLiteral("PaysDistrib"), FPaysDistrib);
  TNoeudXml version = produit.AjouterElement(QStringLiteral("TypeVersion"));
  for (uint8_t numero : FVersion.Numeros)
    AjouterElementTexteXml(version, QStringLiteral("Numero"), QString::number(numero));
  AjouterElementTexteXml(produit, QStringLiteral("AdresseErreur"), FAdresseErreur);
  TNoeudXml client = racine.AjouterElement(QStringLiteral("IdentificationClient"));
  AjouterElementTexteXml(client, QStringLiteral("IdClient"), ADonnees.IdClient);
  // The machine is recognised from one report to the next, never named.
  AjouterElementTexteXml(
      client, QStringLiteral("IdMachine"),
      ADonnees.NomMachine.isEmpty() ? QString() : QString::fromLatin1(HacherSHA256Chaine(ADonnees.NomMachine).toHex()));
  AjouterElementTexteXml(client, QStringLiteral("Os"), ADonnees.Systeme);
  AjouterElementTexteXml(racine, QStringLiteral("ClassName"), ADonnees.NomClasse);
  AjouterElementTexteXml(racine, QStringLiteral("CauseTechnique"), ADonnees.Message);
  AjouterElementTexteXml(racine, QStringLiteral("Commentaire"),
                         rapport_erreur::CommentaireEnvoye(ADonnees.Commentaire));
  AjouterElementTexteXml(racine, QStringLiteral("FormatDecimal"), ADonnees.SeparateurDecimal);
  AjouterElementTexteXml(racine, QStringLiteral("DateMachine"), DateHeureXmlRapport(ADonnees.Moment));
  AjouterElementTexteXml(racine, QStringLiteral("AffichageCourant"), ADonnees.AffichageCourant);
  AjouterElementTexteXml(racine, QStringLiteral("Debug"), rapport_erreur::Booleen(ADonnees.Debug));
  AjouterElementTexteXml(racine, QStringLiteral("DisqueDistant"), rapport_erreur::Booleen(ADonnees.DisqueDistant));
  AjouterElementTexteXml(racine, QStringLiteral("Admin"), rapport_erreur::Booleen(ADonnees.Admin));
  return document.EnOctets();
}

void TServiceRapportErreur::Envoyer(const TypeDonneesRapportErreur& ADonnees) {
  const QString adresse = AdresseRapportErreur();
  // The report names the installation and carries the user's text: it
  // travels encrypted or not at all.
  if (QUrl(adresse).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) return;
  // The document is built here, on the calling thread, before the job starts; an exception from it
  // therefore still reaches the caller of Envoyer.
  Lancer(TThreadTraitementLongBloquant::Lancer<TThreadRequeteHttp>(
      adresse, QStringLiteral("POST"), QStringLiteral("Content-Type: application/xml; charset=\"utf-8\""),
      Document(ADonnees)));
}

// The exception is neither rethrown nor read: rethrowing it would let a failed exchange reach the
// idle pass that delivers the answer.
void TServiceRapportErreur::TraiterReponse(const QByteArray&, const QString&, std::exception_ptr) {}

// ---------------------------------------------------------------------------

TGestionRapportErreur::TGestionRapportErreur(IInformationApplication* AInformation)
    : TObjetInterfacable(true), FInformation(AInformation) {}

// Four of the five constructor parameters are QString, which the compiler cannot tell apart, so
// their order matters: product name, error address, then after the version the language code as
// PaysDistrib and the process code as NomComposant.
Ptr<TServiceRapportErreur> TGestionRapportErreur::CreerService() {
  // No code address is known for an exception here.
  return Nouveau<TServiceRapportErreur>(FInformation->NomCreation(), QStringLiteral("00000000"),
                                        FInformation->Version(), FInformation->CodeLangue(),
                                        FInformation->CodeProcess());
}

TypeDonneesRapportErreur TGestionRapportErreur::DonneesRapport(const Exception& AException, const QString& ACommentaire,
                                                               const QDateTime& AMoment) {
  TypeDonneesRapportErreur donnees;
  donnees.NomMachine = NomCompletMachine();
  donnees.NomClasse = AException.ClassName();
  donnees.Message = AException.Message();
  donnees.SeparateurDecimal = QLocale::system().decimalPoint();
  donnees.AffichageCourant = AffichageCourant();
  // Can throw when the groups cannot be read: EnvoyerRapport then loses the report, while
  // DocumentRapport lets the exception through to its caller.
  donnees.Admin = UtilisateurAdministrateur();
  donnees.DisqueDistant = TQSPartition::EstDisqueDistant(CheminExecutable());
  donnees.Systeme = TexteSysteme();
  donnees.Commentaire = ACommentaire;
  donnees.Moment = AMoment;
  donnees.Debug = OptionsCommunProduits.debug;
  return donnees;
}

QByteArray TGestionRapportErreur::DocumentRapport(const Exception& AException, const QString& ACommentaire,
                                                  const QDateTime& AMoment) {
  return CreerService()->Document(DonneesRapport(AException, ACommentaire, AMoment));
}

void TGestionRapportErreur::EnvoyerRapport(const Exception& AException, const QString& ACommentaire,
                                           const QDateTime& AMoment) {
  // The whole preparation is inside the try, so a failure to read the machine's data does not add
  // a second error to the one being reported.
  try {
    Ptr<TServiceRapportErreur> service = CreerService();
    service->Envoyer(DonneesRapport(AException, ACommentaire, AMoment));
  } catch (const Exception&) {  // a report that cannot be built or started is lost silently
  }
}

// ---------------------------------------------------------------------------

QString TGestionRapportErreurAdminServeur::AffichageCourant() { return {}; }

void TGestionRapportErreurAdminServeur::GererException(TObject*, const Exception& AException) {
  // Only the address is kept: the exception belongs to the caller and lives at least until this
  // method returns, so the pointer must not remain after it.
  FException = &AException;
  // Taken before the message is shown, so the report dates the error and not the press on the
  // button.
  FMoment = Horloge().Maintenant();
  // Clears both fields on leaving, also when AfficherErreur throws; a plain reset after the call
  // would then be skipped and leave a dangling pointer.
  struct TOublier {
    TGestionRapportErreurAdminServeur* Gestion;
    ~TOublier() {
      Gestion->FException = nullptr;
      Gestion->FMoment = {};
    }
  } oublier{this};
  AfficherErreur(AException.Message(), RapportErreur_RS_ErreurSurvenue());
}

void TGestionRapportErreurAdminServeur::EnvoyerRapportExceptionAffichee(const QString& ACommentaire) {
  // The null test covers a press after the message is closed: nothing is built and no service is
  // created.
  if (FException) EnvoyerRapport(*FException, ACommentaire, FMoment);
}

KS_CLASSE_DEFINIE(TServiceRapportErreur)
KS_CLASSE_DEFINIE(TGestionRapportErreur)
KS_CLASSE_DEFINIE(TGestionRapportErreurAdminServeur)

}  // namespace ks
