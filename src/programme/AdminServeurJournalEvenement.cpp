/*
 * Keeps an XML journal of events in memory and rewrites its file after an event is added, moving
 * older events into numbered archives once the count reaches a threshold. Adding runs through
 * Ajouter: the event is appended, CompterEtBasculer counts it and may roll over, then Sauvegarder
 * writes the result. FEvenements and FNombre are nodes inside FDocument, so the three must be
 * replaced together. Extracts are built as a separate document held in FDocumentLu, which the
 * returned node depends on until the next extract. The second class keeps no state and forwards to
 * whichever journal is registered.
 */
#include "programme/AdminServeurJournalEvenement.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/RapportErreur.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"

namespace ks {

KS_CHAINE_RESSOURCE(AdminServeurJournalEvenement, RedemarrageServeur, "Redémarrage du serveur")

namespace {

// ROOT, NBEVENTS and EVENTS are also what Charger looks for in a file already on disk: with one of
// them renamed, an existing journal would no longer be recognised and a new one would be saved
// over it.
const QString cRoot = QStringLiteral("ROOT");
const QString cNombre = QStringLiteral("NBEVENTS");
const QString cPrecedents = QStringLiteral("JOURNAUXPRECEDENTS");
const QString cJournal = QStringLiteral("JOURNAL");
const QString cEvenements = QStringLiteral("EVENTS");
const QString cEvenement = QStringLiteral("EVENT");
const QString cCategorie = QStringLiteral("CATEGORIE");

QString Booleen(bool AValeur) { return AValeur ? QStringLiteral("true") : QStringLiteral("false"); }

// A category as the selection compares it: "/", "." and the double quote out.
QString CategorieComparee(QString ACategorie) {
  // The parameter is a copy, so the caller's text is untouched. Example: "a.b" and "a/b" both
  // become "ab".
  ACategorie.remove(u'/');
  ACategorie.remove(u'.');
  ACategorie.remove(u'"');
  return ACategorie;
}

}  // namespace

KS_CLASSE_DEFINIE(TAdminServeurJournalEvenement)
KS_CLASSE_DEFINIE(TSWHistoriqueAdministration)

TAdminServeurJournalEvenement::TAdminServeurJournalEvenement(const QString& ADossierDonnees)
    : TObjetInterfacable(true),
      FDossierJournaux(QDir(ADossierDonnees).filePath(QStringLiteral("JournauxAdmin"))),
      FCheminJournal(QDir(FDossierJournaux).filePath(QStringLiteral("JournalAdmin.xml"))) {
  // Loading comes first so that the restart is added to the history on disk: a file with NBEVENTS
  // 997 holds 998 after construction. The file path is built from FDossierJournaux, which
  // therefore has to stay declared before FCheminJournal.
  Charger();
  AjouterEvenement(QStringLiteral("HIST"), 0, AdminServeurJournalEvenement_RS_RedemarrageServeur());
}

// Defined here because the header only forward-declares TDocumentXml, and the unique_ptr members
// need the complete type to delete it.
TAdminServeurJournalEvenement::~TAdminServeurJournalEvenement() = default;

QString TAdminServeurJournalEvenement::NomArchive(int32_t ANumero) {
  return QStringLiteral("JournalAdmin_%1.xml").arg(ANumero);
}

void TAdminServeurJournalEvenement::Charger() {
  // The nodes are cleared before the document they belong to is replaced.
  FEvenements = {};
  FNombre = {};
  if (QFileInfo::exists(FCheminJournal)) {
    try {
      std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerFichier(FCheminJournal);
      const TNoeudXml racine = document->ElementDocument();
      if (racine && racine.Nom() == cRoot) {
        const TNoeudXml evenements = racine.PremierElementEnfant(cEvenements);
        const TNoeudXml nombre = racine.PremierElementEnfant(cNombre);
        // An empty NBEVENTS counts as unusable, but JOURNAUXPRECEDENTS is not required:
        // CompterEtBasculer inserts it when it first needs it.
        if (evenements && nombre && !nombre.Texte().isEmpty()) {
          // Moving the pointer hands over ownership without moving the document itself, so the
          // nodes found above still belong to it.
          FDocument = std::move(document);
          FEvenements = evenements;
          FNombre = nombre;
          return;
        }
      }
    } catch (const Exception&) {
      // Unreadable: replaced by a new journal below.
    }
  }
  // Reached when there is no file, when reading it threw, or when a required element was absent.
  // The empty journal is saved at once, over any file that was there.
  FDocument = std::make_unique<TDocumentXml>();
  TNoeudXml racine = FDocument->CreerElementDocument(cRoot);
  FNombre = racine.AjouterElement(cNombre);
  FNombre.SetTexte(QStringLiteral("0"));
  racine.AjouterElement(cPrecedents);
  FEvenements = racine.AjouterElement(cEvenements);
  Sauvegarder();
}

void TAdminServeurJournalEvenement::Sauvegarder() {
  // The folder is made on each save, so it need not exist beforehand and comes back if it was
  // removed meanwhile.
  QDir().mkpath(FDossierJournaux);
  const QByteArray octets = FDocument->EnOctets();
  TMemoryStream flux(std::vector<uint8_t>(octets.begin(), octets.end()));
  EcrireFichierEntier(FCheminJournal, flux);
}

void TAdminServeurJournalEvenement::AjouterEvenement(const QString& ACategorie, int32_t AStatut,
                                                     const QString& AMessage) {
  Ajouter(ACategorie, AStatut, AMessage, nullptr);
}

void TAdminServeurJournalEvenement::AjouterEvenementObjet(const QString& ACategorie, int32_t AStatut,
                                                          const IObjetEvenementAdmin& AObjet) {
  // Texte() is evaluated before Ajouter is entered, outside its try block, hence this second one.
  try {
    Ajouter(ACategorie, AStatut, AObjet.Texte(), &AObjet);
  } catch (...) {
    // The journal never fails towards its caller.
  }
}

void TAdminServeurJournalEvenement::Ajouter(const QString& ACategorie, int32_t AStatut, const QString& AMessage,
                                            const IObjetEvenementAdmin* AObjet) {
  try {
    if (!FDocument) Charger();
    TNoeudXml evenement = FEvenements.AjouterElement(cEvenement);
    // The object writes its nodes first, so they precede CATEGORIE in the event.
    if (AObjet) AObjet->Ecrire(evenement);
    evenement.AjouterElement(cCategorie).SetTexte(ACategorie);
    evenement.AjouterElement(QStringLiteral("STATUT")).SetTexte(QString::number(AStatut));
    evenement.AjouterElement(QStringLiteral("MESSAGE")).SetTexte(AMessage);
    evenement.AjouterElement(QStringLiteral("DATE")).SetTexte(DateHeureXmlRapport(QDateTime::currentDateTime()));
    // Counting follows the append, so a roll-over sees the new event too, and precedes the save,
    // so the event and its count reach the disk in the same write.
    CompterEtBasculer();
    Sauvegarder();
  } catch (...) {
    // The journal never fails towards its caller (a text XML cannot hold, a
    // full disk): the event is lost, the journal stays as it was in memory.
  }
}

void TAdminServeurJournalEvenement::CompterEtBasculer() {
  // Text that is not a number converts to 0, so counting resumes at 1.
  const int32_t n = FNombre.Texte().trimmed().toInt() + 1;
  if (n < cNombreAvantBascule) {
    FNombre.SetTexte(QString::number(n));
    return;
  }
  const QDir dossier(FDossierJournaux);
  int32_t numero = 0;
  // The first name not present on disk wins, so the number of a deleted archive is used again. Age
  // is therefore given by the position in JOURNAUXPRECEDENTS, not by the number.
  for (int32_t i = 1; i <= cNombreMaxArchives && numero == 0; ++i)
    if (!QFileInfo::exists(dossier.filePath(NomArchive(i)))) numero = i;
  // NBEVENTS is left alone: at 999 it stays 999, and the next event reaches 1000 and searches
  // again.
  if (numero == 0) return;

  // The archive first, whole on the disk, then the current journal loses its events.
  TDocumentXml archive;
  TNoeudXml copie = archive.CreerElementDocument(cRoot);
  const std::vector<TNoeudXml> evenements = FEvenements.ElementsEnfants();
  // Above 500 there are at least 501 events, so the indexes 0 to 500 used below exist. With 500 or
  // fewer, all are copied and none is removed.
  const bool partage = evenements.size() > 500;
  TNoeudXml copieEvenements = copie.AjouterElement(cEvenements);
  for (std::size_t k = 0; k < evenements.size() && (!partage || k < std::size_t(cEvenementsArchives)); ++k)
    copieEvenements.AjouterCopie(evenements[k]);
  QDir().mkpath(FDossierJournaux);
  const QByteArray octets = archive.EnOctets();
  TMemoryStream flux(std::vector<uint8_t>(octets.begin(), octets.end()));
  // When the archive is not written, the events and the count stay as they are, and the next event
  // retries.
  if (!EcrireFichierEntier(dossier.filePath(NomArchive(numero)), flux)) return;
  if (partage)
    for (int32_t k = 0; k < cEvenementsArchives; ++k) {
      // The vector was filled before any removal, so its indexes still designate the same events.
      TNoeudXml ancien = evenements[std::size_t(k)];
      ancien.Supprimer();
    }
  // With n = 1000 this gives 499, which is what remains of 1000 events after 501 have left.
  FNombre.SetTexte(QString::number(n / 2 - 1));
  TNoeudXml precedents = FDocument->ElementDocument().PremierElementEnfant(cPrecedents);
  if (!precedents) precedents = FDocument->ElementDocument().InsererElement(cPrecedents, FEvenements);
  // Inserted before the first entry: the newest archive becomes journal 1 and the others move up
  // by one.
  precedents.InsererElement(cJournal, precedents.PremierEnfant()).SetTexte(NomArchive(numero));
}

bool TAdminServeurJournalEvenement::Lisible(uint32_t ANumero, QString& AChemin) const {
  AChemin.clear();
  // The current journal is in memory, so it needs no path.
  if (ANumero == 0) return true;
  const TNoeudXml precedents = FDocument->ElementDocument().PremierElementEnfant(cPrecedents);
  const std::vector<TNoeudXml> liste = precedents ? precedents.ElementsEnfants() : std::vector<TNoeudXml>();
  // Numbers start at 1 here: with two archives listed, 2 is the last accepted.
  if (ANumero > liste.size()) return false;
  // The archive's own name only: a journal file cannot point outside its folder.
  const QString nom = QFileInfo(liste[ANumero - 1].Texte().trimmed()).fileName();
  if (nom.isEmpty()) return false;
  AChemin = QDir(FDossierJournaux).filePath(nom);
  return QFileInfo(AChemin).isFile();
}

TNoeudXml TAdminServeurJournalEvenement::GetJournalNoeud(const QStringList& ACategories, uint32_t ANumero) {
  // Invalidates the node given by the previous call.
  FDocumentLu.reset();
  try {
    if (!FDocument) Charger();
    if (!FDocument->ElementDocument().PremierElementEnfant(cPrecedents)) return {};
    QString chemin;
    if (!Lisible(ANumero, chemin)) return {};
    std::unique_ptr<TDocumentXml> archive;
    TNoeudXml evenements = FEvenements;
    if (ANumero > 0) {
      // Lisible only checks that the file exists; one that does not parse throws here and ends in
      // the empty answer below.
      archive = TDocumentXml::ChargerFichier(chemin);
      const TNoeudXml racine = archive->ElementDocument();
      evenements = racine ? racine.PremierElementEnfant(cEvenements) : TNoeudXml();
    }
    QString ignore;
    // The guards stop the unsigned number from wrapping: UINT32_MAX + 1 would be 0, which is
    // readable. The "previous" journal is the lower number, hence the newer one.
    const bool precedent = ANumero > 0 && Lisible(ANumero - 1, ignore);
    const bool suivant = ANumero < UINT32_MAX && Lisible(ANumero + 1, ignore);

    auto reponse = std::make_unique<TDocumentXml>();
    TNoeudXml racine = reponse->CreerElementDocument(cRoot);
    racine.AjouterElement(QStringLiteral("JOURNALPRECEDENT")).SetTexte(Booleen(precedent));
    racine.AjouterElement(QStringLiteral("JOURNALSUIVANT")).SetTexte(Booleen(suivant));
    TNoeudXml choisis = racine.AjouterElement(cEvenements);
    QSet<QString> categories;
    for (const QString& c : ACategories) categories.insert(CategorieComparee(c));
    if (evenements)
      for (const TNoeudXml& evenement : evenements.ElementsEnfants(cEvenement)) {
        // Without a requested category, events lacking CATEGORIE are kept as well. Only the
        // requested names were stripped; the stored text is compared as it is, case included.
        bool garde = categories.isEmpty();
        for (const TNoeudXml& categorie : evenement.ElementsEnfants(cCategorie))
          garde = garde || categories.contains(categorie.Texte());
        if (garde) choisis.AjouterCopie(evenement);
      }
    // The document must outlive this call, since the returned root is a node of it.
    FDocumentLu = std::move(reponse);
    return racine;
  } catch (const Exception&) {
    FDocumentLu.reset();
    return {};
  }
}

QString TAdminServeurJournalEvenement::GetJournal(const QStringList& ACategories, uint32_t ANumero) {
  // The node is only tested here; the text comes from the document that the call left in
  // FDocumentLu.
  if (!GetJournalNoeud(ACategories, ANumero) || !FDocumentLu) return {};
  QString texte = QString::fromUtf8(FDocumentLu->EnOctets());
  // The element alone: without the declaration line.
  if (texte.startsWith(QLatin1String("<?xml"))) {
    const qsizetype fin = texte.indexOf(QLatin1String("?>"));
    texte.remove(0, fin + 2);
  }
  return texte.trimmed();
}

QString TAdminServeurJournalEvenement::BaliserTexte(const QString& ATexte) {
  // The text is inserted as it stands, with no escaping.
  return QStringLiteral("<*") + ATexte + QStringLiteral("*>");
}

void TSWHistoriqueAdministration::AjouterEvenement(const QString& ACategorie, int32_t AStatut,
                                                   const QString& AMessage) {
  // Looked up on each call, so a journal registered later is found; with none registered the event
  // is dropped.
  Ptr<IAdminJournalEvenement> journal;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journal) && journal)
    journal->AjouterEvenement(ACategorie, AStatut, AMessage);
}

QString TSWHistoriqueAdministration::GetJournal(const TListeCategoriesJournal& ACategories, uint32_t AIndex) {
  Ptr<IAdminJournalEvenement> journal;
  // No registered journal gives the same empty text as an extract that cannot be read.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(journal) || !journal) return {};
  return journal->GetJournal(QStringList(ACategories.begin(), ACategories.end()), AIndex);
}

}  // namespace ks
