/*
 * Answers a console request by applying an optional action to a journal, then sending the list of
 * journals, the list of one journal's files, or a file. Verifier filters the sender before
 * ComposerReponse runs. Files go out through the base class, which obtains the name, folder and
 * type from the overrides here. Those overrides rely on FNomCourant and FRacineCourante, set while
 * a request is being answered, so one handler must not answer two requests at once.
 */
#include "http/journals/ConsultationJournalHttp.h"

#include <QFileInfo>
#include <QUrl>

#include "core/diagnostics/CustomJournal.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Stream.h"
#include "core/text/Chaines.h"
#include "core/text/RoutinesTexte.h"
#include "http/server/SessionsConsoleHttp.h"
#include "http/journals/ListeJournauxHttp.h"
#include "http/server/EchangeConnexionHttp.h"

namespace ks {

// The links have no quotes around their href, so arguments placed in them must go through
// DansLien, and those shown as text through toHtmlEscaped.
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, AucunJournal, "Aucun journaux trouvé")
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, JournauxDisponibles, "<B>Journaux disponibles : </B><BR>")
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, LienJournal, "- <a href=%0:s?n=%1:s><B>%2:s</B></a>")
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, JournalActive, "Le journal est activé.")
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, JournalDesactive, "Le journal est désactivé.")
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, LienDesactiver,
                    "Cliquez <a href=%0:s?n=%1:s&a=desactiver>ici</a> pour le désactiver.")
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, LienActiver, "Cliquez <a href=%0:s?n=%1:s&a=activer>ici</a> pour l'activer.")
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, TitreJournal, "Journal : <B>%0:s</B><BR>")
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, LienFichierEffacable,
                    "- <a href=%0:s?n=%1:s&d=%2:s>log du %3:s</a> (<a href=%0:s?n=%1:s&a=effacer&d=%2:s>effacer</a> ce "
                    "log)<BR>")
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, LienFichier, "- <a href=%0:s?n=%1:s&d=%2:s>log du %3:s</a><BR>")
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, AucunFichier, "Aucun fichier trouvé")
KS_CHAINE_RESSOURCE(ConsultationJournalHttp, RevenirJournaux, "<BR><a href=%0:s>Revenir aux journaux</a>")

namespace {

// These words are also written out in the links of the texts above; a translation must keep them
// unchanged there.
const QLatin1String cActiver("activer");
const QLatin1String cDesactiver("desactiver");
const QLatin1String cEffacer("effacer");

// A value inside an unquoted link: percent-encoded (the path keeps its "/"
// and its escapes), so that no blank, quote or bracket ends the attribute.
QString DansLien(const QString& AValeur, const QByteArray& AGarder = {}) {
  // Characters in AGarder are left alone. With "/%" a URL that already holds "%20" keeps it
  // instead of turning into "%2520"; without it "x&y=1" becomes "x%26y%3D1". The result is pure
  // ASCII, so fromLatin1 loses nothing.
  return QString::fromLatin1(QUrl::toPercentEncoding(AValeur, AGarder));
}

void AjouterTexte(IConnexionHttp* aConnexion, const QString& ATexte) {
  if (!aConnexion->GetFluxReponse()) aConnexion->SetFluxReponse(std::make_unique<TMemoryStream>());
  const QByteArray octets = ATexte.toUtf8();
  TStream* flux = aConnexion->GetFluxReponse();
  // Goes to the end so that text already in the stream is kept. The size written is in UTF-8
  // bytes, not characters: "activé" has 6 characters and 7 bytes.
  flux->Seek(0, TSeekOrigin::soEnd);
  flux->Write(octets.constData(), int32_t(octets.size()));
}

}  // namespace

TTraitementRequeteConsultationJournalHttp::TTraitementRequeteConsultationJournalHttp(
    TListeJournauxHttp* AListeJournauxHttp, TSessionsConsoleHttp* ASessions)
    : TTraitementRequeteHttpFichier(QString()), FListeJournauxHttp(AListeJournauxHttp), FSessions(ASessions) {
  DefinirIpsAutorisees(QStringLiteral("127.0.0.1"));
}

bool TTraitementRequeteConsultationJournalHttp::Verifier(IConnexionHttp* aConnexion) {
  // The socket's client only: through a proxy the sender is someone else.
  if (aConnexion->EstProxyConfiance()) {
    aConnexion->RepondreInterdit();
    return false;
  }
  if (!TTraitementRequeteHttpFichier::Verifier(aConnexion)) return false;
  // The session comes last, so a remote client is refused for its address before any login is
  // asked.
  return !FSessions || FSessions->Exiger(aConnexion);
}

QStringList TTraitementRequeteConsultationJournalHttp::NomsListes(IAdministrationJournal& AJournal) {
  QStringList noms;
  for (const QString& fichier : AJournal.ListeFichiers()) {
    // Only the last extension goes: "a.b.txt" gives "a.b", and ".txt" gives an empty name, dropped
    // below.
    const QString nom = QFileInfo(fichier).completeBaseName();
    if (!nom.isEmpty() && NomFichierValide(nom) == nom) noms << nom;
  }
  return noms;
}

QString TTraitementRequeteConsultationJournalHttp::GetNomFichier(IConnexionHttp* aConnexion) {
  // Cleared first, so that a refused name does not leave the folder of the previous request in
  // place.
  FRacineCourante.clear();
  IAdministrationJournal* journal = FListeJournauxHttp ? FListeJournauxHttp->GetJournal(FNomCourant) : nullptr;
  if (!journal) return {};
  const QString nom = aConnexion->GetParametre(QStringLiteral("d"));
  // Whole-name, case-sensitive comparison with the listed names: "../secret" matches none, and no
  // path is built from it.
  if (!NomsListes(*journal).contains(nom)) return {};
  const QFileInfo fichier(journal->NomFichierComplet(nom));
  // The root becomes the file's own folder, which leaves a bare file name to return.
  FRacineCourante = fichier.path();
  return fichier.fileName();
}

QString TTraitementRequeteConsultationJournalHttp::GetTypeMime(const QString&) {
  IAdministrationJournal* journal = FListeJournauxHttp ? FListeJournauxHttp->GetJournal(FNomCourant) : nullptr;
  return journal ? journal->GetTypeContenu() : QString();
}

void TTraitementRequeteConsultationJournalHttp::ComposerListeJournaux(IConnexionHttp* aConnexion, QString& APage) {
  // Expects a list: the caller tests FListeJournauxHttp for null.
  const TListeJournauxHttp::TypeListeAdminJournalHttp journaux = FListeJournauxHttp->GetListeJournaux();
  if (journaux.empty()) {
    APage += ConsultationJournalHttp_RS_AucunJournal();
    return;
  }
  const QString url = DansLien(aConnexion->GetUrl(), "/%");
  APage += ConsultationJournalHttp_RS_JournauxDisponibles();
  for (const Ptr<IAdministrationJournal>& journal : journaux) {
    const QString nom = journal->GetNom();
    APage += Format(ConsultationJournalHttp_RS_LienJournal(), url, DansLien(nom), nom.toHtmlEscaped());
    APage += QLatin1String(" - ") +
             (journal->GetActif() ? ConsultationJournalHttp_RS_JournalActive() : ConsultationJournalHttp_RS_JournalDesactive());
    if (journal->EstAdministrable())
      APage += u' ' + Format(journal->GetActif() ? ConsultationJournalHttp_RS_LienDesactiver()
                                                 : ConsultationJournalHttp_RS_LienActiver(),
                             url, DansLien(nom));
    APage += QLatin1String("<BR>");
  }
}

void TTraitementRequeteConsultationJournalHttp::ComposerListeFichiers(IConnexionHttp* aConnexion,
                                                                      IAdministrationJournal& AJournal, QString& APage) {
  const QString url = DansLien(aConnexion->GetUrl(), "/%");
  const QString nomJournal = DansLien(FNomCourant);
  APage += Format(ConsultationJournalHttp_RS_TitreJournal(), FNomCourant.toHtmlEscaped());
  const QStringList noms = NomsListes(AJournal);
  for (const QString& nom : noms)
    APage += Format(AJournal.EstAdministrable() ? ConsultationJournalHttp_RS_LienFichierEffacable()
                                                : ConsultationJournalHttp_RS_LienFichier(),
                    url, nomJournal, DansLien(nom), nom.toHtmlEscaped());
  if (noms.isEmpty()) APage += ConsultationJournalHttp_RS_AucunFichier();
  APage += Format(ConsultationJournalHttp_RS_RevenirJournaux(), url);
}

void TTraitementRequeteConsultationJournalHttp::ComposerReponse(IConnexionHttp* aConnexion) {
  const QString nom = aConnexion->GetParametre(QStringLiteral("n"));
  IAdministrationJournal* journal = FListeJournauxHttp ? FListeJournauxHttp->GetJournal(nom) : nullptr;
  const QString action = aConnexion->GetParametre(QStringLiteral("a"));
  // An action on an unknown or non-administrable journal is skipped without an error; the page is
  // then chosen as usual below.
  if (!action.isEmpty() && journal && journal->EstAdministrable()) {
    if (action == cActiver || action == cDesactiver) {
      journal->SetActif(action == cActiver);
      // After SetActif, so that the new state is the one saved.
      FListeJournauxHttp->Ecrire(nom);
    } else if (action == cEffacer) {
      // Only a file the page lists: never a name that leaves the folder.
      const QString fichier = aConnexion->GetParametre(QStringLiteral("d"));
      // An unlisted name deletes nothing and raises no error; the reply is the list of files
      // either way.
      if (NomsListes(*journal).contains(fichier)) journal->EffacerFichier(fichier);
    } else {
      aConnexion->RepondreNonAcceptable();
      aConnexion->SetContenuReponse(QString());
      return;
    }
  }
  QString page;
  // Switching a known journal returns to the list of journals, where the new state shows;
  // "effacer" stays on the journal's files. With an unknown journal, "a=activer" goes to the other
  // branch and ends in 404.
  if (nom.isEmpty() || (journal && !action.isEmpty() && action != cEffacer)) {
    FNomCourant.clear();
    if (FListeJournauxHttp) ComposerListeJournaux(aConnexion, page);
  } else {
    // Set before the base class is called: GetNomFichier and GetTypeMime find the journal through
    // it.
    FNomCourant = nom;
    const QString fichier = aConnexion->GetParametre(QStringLiteral("d"));
    // After "effacer", "d" names the file just deleted, so it must not be served.
    if (!fichier.isEmpty() && action != cEffacer) {
      TTraitementRequeteHttpFichier::ComposerReponse(aConnexion);
      if (aConnexion->GetStatut() == 200) aConnexion->SetCharset(QStringLiteral("UTF-8"));
      return;
    }
    // Only reached without a file to serve; with "d", an unknown journal gets its 404 through the
    // empty name from GetNomFichier.
    if (!journal) {
      aConnexion->SetCodeStatut(404);
      return;
    }
    ComposerListeFichiers(aConnexion, *journal, page);
  }
  AjouterTexte(aConnexion, page);
}

KS_CLASSE_DEFINIE(TTraitementRequeteConsultationJournalHttp)

}  // namespace ks
