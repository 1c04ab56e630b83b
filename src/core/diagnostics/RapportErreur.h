// Error reports: when an unexpected exception reaches the screens, the user
// may send the maker an XML report describing it, with a comment.
//
// The report document (UTF-8, declaration version "1.0"), elements in order:
//   RapportErreur version="1.0"
//     IdentificationErreur
//       Produit NomProduit= NomComposant= PaysDistrib=
//         TypeVersion (one Numero per number)
//         AdresseErreur (8 upper-case hexadecimal digits)
//     IdentificationClient
//       IdClient (the installation's customer identifier; empty when none)
//       IdMachine (the SHA-256, in hexadecimal, of the machine's full network
//                  name: the name itself never leaves the machine)
//       Os (the system's name, release, version and machine)
//     ClassName, CauseTechnique (the exception's class and message)
//     Commentaire (the user's comment, "<", ">" and "'" made blanks)
//     FormatDecimal (the locale's decimal separator)
//     DateMachine (2015-02-02T10:11:12.123+01:00; "Z" for a zero offset)
//     AffichageCourant (what the user was looking at)
//     Debug, DisqueDistant, Admin ("True" or "False")
// An element with an empty value has no text.
//
// The report is posted with "Content-Type: application/xml; charset="utf-8""
// from a job thread, over HTTPS only, the server's certificate verified: a
// report address that is not "https:" sends nothing. The document that
// would be sent can be shown to the user first (DocumentRapport).
//
// Nothing of a report ever reaches its caller: an error while building it
// drops it, and a failed exchange is discarded by the answer handler.
//
// Threads: built and started on the main thread; the exchange runs on the
// job's thread; the answer is handled at an idle pass.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "core/application/TraitementsDifferes.h"
#include "core/application/InformationApplication.h"

namespace ks {

class Exception;

// What a report tells, besides the product's identity.
struct TypeDonneesRapportErreur {
  QString IdClient;
  QString NomMachine;  // the full network name; only its hash is written
  bool DisqueDistant = false;
  bool Admin = false;
  QString Commentaire;
  QString SeparateurDecimal;
  QString AffichageCourant;
  QString Message;
  QString NomClasse;
  QString Systeme;
  QDateTime Moment;
  bool Debug = false;
};

// The report's address: the product-common options' test address
// (RapportErreurTest) when it is enabled, otherwise the maker's page
// "rapport-erreur.php" at the root of its server, over HTTPS.
QString AdresseRapportErreur();

// The machine's full network name: the host name, then "." and the domain
// name when there is one.
QString NomCompletMachine();
// The system's description: name, release, version and machine.
QString TexteSysteme();
// Whether the user running the program administers the machine (the
// superuser, or a member of the group "sudo", "wheel" or "admin").
bool UtilisateurAdministrateur();

// A moment as an XML date-time with milliseconds and its offset from UTC
// (the local one for a local time).
QString DateHeureXmlRapport(const QDateTime& AMoment);

class TServiceRapportErreur : public TServiceRequeteHttpThreadSecondaire {
  KS_CLASSE_DECLAREE(TServiceRapportErreur, TServiceRequeteHttpThreadSecondaire)
 public:
  TServiceRapportErreur(QString ANomProduit, QString AAdresseErreur, TypeVersion AVersion, QString APaysDistrib,
                        QString ANomComposant);

  // The report document for ADonnees.
  QByteArray Document(const TypeDonneesRapportErreur& ADonnees) const;
  // Builds the document and starts its posting to AdresseRapportErreur()
  // (the service then runs at idle passes until the answer is in). Nothing
  // is sent when the address is not HTTPS.
  void Envoyer(const TypeDonneesRapportErreur& ADonnees);

 protected:
  // The answer is ignored; a failed exchange is dropped.
  void TraiterReponse(const QByteArray& AReponse, const QString& ATypeMime, std::exception_ptr AException) override;

 private:
  QString FNomProduit;
  QString FNomComposant;
  QString FPaysDistrib;
  TypeVersion FVersion;
  QString FAdresseErreur;
};

struct IGestionRapportErreur : virtual IInterface {
  KS_INTERFACE(IGestionRapportErreur, "{41D6F0A3-9B27-4E58-8C1D-E7A2B53F6904}")
  // An unexpected exception that reached the screens (ASender: where).
  virtual void GererException(TObject* ASender, const Exception& AException) = 0;

 protected:
  ~IGestionRapportErreur() = default;
};

class TGestionRapportErreur : public TObjetInterfacable, public virtual IGestionRapportErreur {
  KS_CLASSE_DECLAREE(TGestionRapportErreur, TObjetInterfacable)
  KS_INTERFACES(IGestionRapportErreur)
 public:
  // AInformation: the application information (kept counted).
  explicit TGestionRapportErreur(IInformationApplication* AInformation);

  // What the user was looking at.
  virtual QString AffichageCourant() = 0;

  // What a report of AException would tell.
  TypeDonneesRapportErreur DonneesRapport(const Exception& AException, const QString& ACommentaire,
                                          const QDateTime& AMoment);
  // The document a report of AException would send, for the user to read.
  QByteArray DocumentRapport(const Exception& AException, const QString& ACommentaire, const QDateTime& AMoment);
  // Sends a report of AException; any error is swallowed (the report is lost).
  void EnvoyerRapport(const Exception& AException, const QString& ACommentaire, const QDateTime& AMoment);

 protected:
  // The service of one report, with the product's identity.
  virtual Ptr<TServiceRapportErreur> CreerService();
  Ptr<IInformationApplication> FInformation;
};

// The data server's administration: remembers the exception and its moment,
// shows it ("Une erreur est survenue"), and lets the screen's report button
// send it (EnvoyerRapportExceptionAffichee) while it is shown.
class TGestionRapportErreurAdminServeur : public TGestionRapportErreur {
  KS_CLASSE_DECLAREE(TGestionRapportErreurAdminServeur, TGestionRapportErreur)
 public:
  using TGestionRapportErreur::TGestionRapportErreur;
  // Empty.
  QString AffichageCourant() override;
  void GererException(TObject* ASender, const Exception& AException) override;
  // The report button: sends the exception being shown with the user's
  // comment (empty when none). Nothing outside GererException.
  void EnvoyerRapportExceptionAffichee(const QString& ACommentaire);

 private:
  const Exception* FException = nullptr;
  QDateTime FMoment;
};

}  // namespace ks
