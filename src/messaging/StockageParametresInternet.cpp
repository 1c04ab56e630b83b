/*
 * Loads and saves the SMTP sending parameters under one user registry key, and asks a registered
 * editor to complete them when needed. Loading starts from the defaults and overlays each value
 * that reads, so a partly filled key still gives a usable set. The login and password are stored
 * in encrypted form, with older entries read as a fallback. ObtenirParametresSmtpComplets chains
 * the steps: load, test, edit, save. The editor is shared by the whole process and has to be
 * registered before incomplete parameters are requested.
 */
#include "messaging/StockageParametresInternet.h"

#include "core/application/MessagesSimples.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/system/Registre.h"

namespace ks {

KS_CHAINE_RESSOURCE(StockageParametresInternet, TitreEchecEcriture, "Paramètres d'envoi des e-mails")

namespace {

QString Cle() { return QLatin1String(TClientSmtp::cCleParametresSmtp); }

// The function-local static is built on first use, so registration does not depend on the
// initialisation order of other source files. Until then the editor is empty, which callers test
// before invoking it.
TStockageParametresInternet::TypeEditeurParametres& Editeur() {
  static TStockageParametresInternet::TypeEditeurParametres editeur;
  return editeur;
}

// The program's own key; false when it does not open.
bool ChargerDepuisCle(TypeParametresSmtp& AParametres) {
  TRegistre registre;
  const QString cle = Cle();
  if (!registre.ExisteUserClef(cle)) return false;
  // Filled apart from AParametres, which is assigned only at the end: an exception during a read
  // leaves the caller's structure untouched.
  TypeParametresSmtp p = TStockageParametresInternet::ParametresParDefaut();
  p.Confirmes = true;
  // WasError is tested right after each read, before another read can change it. A value that
  // fails to read keeps its default.
  auto texte = [&](const char* ANom, QString& AValeur) {
    const QString valeur = registre.LireUserClef(cle, QLatin1String(ANom));
    if (!registre.WasError()) AValeur = valeur;
  };
  // The current field value is passed as the fallback and the result is cast back to the field's
  // own type. With no readable "TimeOut", for instance, the field stays at 10000.
  auto entier = [&](const char* ANom, auto& AValeur) {
    const int32_t valeur = registre.LireUserEntier(cle, QLatin1String(ANom), int32_t(AValeur));
    if (!registre.WasError()) AValeur = std::remove_reference_t<decltype(AValeur)>(valeur);
  };
  auto booleen = [&](const char* ANom, bool& AValeur) {
    const bool valeur = registre.LireUserBooleen(cle, QLatin1String(ANom), AValeur);
    if (!registre.WasError()) AValeur = valeur;
  };
  texte("NomServeur", p.NomServeur);
  entier("PortIpServeur", p.PortTcpServeur);
  texte("NomExpediteur", p.NomExpediteur);
  texte("AdresseExpediteur", p.AdresseExpediteur);
  texte("AdresseReponse", p.AdresseReponse);
  booleen("AvecAuthentification", p.AvecAuthentification);
  booleen("ConserverUneCopie", p.ConserverUneCopie);
  texte("AdresseDesCopies", p.AdresseDesCopies);
  booleen("TousEnCopieCachee", p.TousEnCopieCachee);
  booleen("TLSImplicite", p.TLSImplicite);
  booleen("IgnorerStartTls", p.IgnorerStartTls);
  entier("TimeOut", p.TimeOut);
  const QByteArray identifiant = registre.LireUserOctets(cle, QStringLiteral("IdentifiantChiffre"));
  if (!registre.WasError()) {
    p.Identifiant.FValeurChiffree = identifiant;
  } else {
    // Reaching the older entry clears Confirmes even when that entry is then read successfully;
    // only a key giving both encrypted values leaves it true.
    p.Confirmes = false;
    const QString ancien = registre.LireUserClef(cle, QStringLiteral("Identifiant"));
    if (!registre.WasError() && !ancien.isEmpty()) p.Identifiant.SetValeurEnClair(ancien);
  }
  const QByteArray motDePasse = registre.LireUserOctets(cle, QStringLiteral("MotDePasseChiffre"));
  if (!registre.WasError()) {
    p.MotDePasse.FValeurChiffree = motDePasse;
  } else {
    p.Confirmes = false;
    const QByteArray ancien = registre.LireUserOctets(cle, QStringLiteral("MotDePasseCrypte"));
    TypeMotDePasseChiffre ancienMotDePasse;
    // The order matters: the conversion is attempted only on bytes that were read. If either step
    // fails, the password keeps its default.
    if (!registre.WasError() && ancienMotDePasse.DepuisFormeV1(ancien)) {
      QString clair = ancienMotDePasse.GetValeurEnClair();
      p.MotDePasse.SetValeurEnClair(clair);
      // Wiped only after SetValeurEnClair has used it, so the readable password does not linger in
      // this local.
      EffacerTexteClair(clair);
    }
  }
  AParametres = p;
  return true;
}

}  // namespace

void TStockageParametresInternet::DefinirEditeurParametres(TypeEditeurParametres AEditeur) {
  Editeur() = std::move(AEditeur);
}

TypeParametresSmtp TStockageParametresInternet::ParametresParDefaut() {
  TypeParametresSmtp p;
  p.Confirmes = false;
  p.PortTcpServeur = 25;
  p.ConserverUneCopie = false;
  p.TousEnCopieCachee = true;
  p.AvecAuthentification = false;
  p.TLSImplicite = false;
  p.IgnorerStartTls = false;
  p.TimeOut = 10000;
  return p;
}

// Never reports a failure of type Exception: a missing key and an unreadable one both end with the
// defaults, replacing whatever AParametres held.
void TStockageParametresInternet::ChargerParametresSmtp(TypeParametresSmtp& AParametres) {
  try {
    if (ChargerDepuisCle(AParametres)) return;
  } catch (const Exception&) {
    // A key that does not read: the defaults.
  }
  AParametres = ParametresParDefaut();
}

void TStockageParametresInternet::EnregistrerParametresSmtp(const TypeParametresSmtp& AParametres) {
  auto booleen = [](bool AValeur) { return QVariant(QString::number(AValeur ? 1 : 0)); };
  TRegistre registre;
  // These names must stay identical to those ChargerDepuisCle reads, or a saved value would come
  // back as its default. Confirmes is not stored; it is worked out again at each load. Numbers and
  // booleans go out as text, the encrypted values as their raw bytes.
  registre.EcrireUserValeurs(
      Cle(), {
                 {QStringLiteral("NomServeur"), AParametres.NomServeur},
                 {QStringLiteral("PortIpServeur"), QString::number(AParametres.PortTcpServeur)},
                 {QStringLiteral("NomExpediteur"), AParametres.NomExpediteur},
                 {QStringLiteral("AdresseExpediteur"), AParametres.AdresseExpediteur},
                 {QStringLiteral("AdresseReponse"), AParametres.AdresseReponse},
                 {QStringLiteral("ConserverUneCopie"), booleen(AParametres.ConserverUneCopie)},
                 {QStringLiteral("AdresseDesCopies"), AParametres.AdresseDesCopies},
                 {QStringLiteral("TousEnCopieCachee"), booleen(AParametres.TousEnCopieCachee)},
                 {QStringLiteral("AvecAuthentification"), booleen(AParametres.AvecAuthentification)},
                 {QStringLiteral("IdentifiantChiffre"), AParametres.Identifiant.FValeurChiffree},
                 {QStringLiteral("MotDePasseChiffre"), AParametres.MotDePasse.FValeurChiffree},
                 {QStringLiteral("TLSImplicite"), booleen(AParametres.TLSImplicite)},
                 {QStringLiteral("IgnorerStartTls"), booleen(AParametres.IgnorerStartTls)},
                 {QStringLiteral("TimeOut"), QString::number(AParametres.TimeOut)},
             });
  if (registre.WasError()) throw Exception(registre.ErrorMessage());
}

void TStockageParametresInternet::ObtenirParametresSmtpComplets(TypeParametresSmtp& AParametres) {
  ChargerParametresSmtp(AParametres);
  if (!AParametres.SontIncomplets()) return;
  // No editor, or one returning false, ends in EAbort before anything is written, so the stored
  // key stays as it was.
  if (!Editeur() || !Editeur()(AParametres)) throw EAbort(ClientSmtp_RS_ParametresIncomplets());
  try {
    EnregistrerParametresSmtp(AParametres);
  } catch (const Exception& e) {
    // A failed save is shown but not rethrown: the caller still gets the edited parameters for
    // this use, though the next load may not find them.
    AfficherErreur(e.Message(), StockageParametresInternet_RS_TitreEchecEcriture());
  }
}

KS_CLASSE_DEFINIE(TStockageParametresInternet)

}  // namespace ks
