/*
 * Lists the backups and archives of a base with the counts from their identity cards, sends that
 * list over the network, and restores a chosen row on the server. RemplirListe scans the two
 * folders and reads each card by opening the file's parameters at a spare rank of the list of open
 * bases, an archive being extracted to a temporary folder first. The order runs this on the server
 * and carries the rows in its answer. Restoring extracts an archive if need be, stops the server,
 * then leaves the copying and reading to a deferred treatment.
 */
#include "programme/ListeSauvegardesArchives.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <QFile>
#include <algorithm>

#include "core/application/ContextesActivation.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/serialisation/Formatter.h"
#include "core/system/DecompresseurLibzip.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "database/fichier/FichierNetBase.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/archives/GestionArchivageBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/serveur/CarteIdentiteBaseKS.h"
#include "model/serveur/GestionnaireNetBaseAffichee.h"
#include "network/clientserveur/Serveur.h"
#include "programme/AdminServeurGestionArchivageSauvegarde.h"
#include "programme/ErreursMiseEnService.h"
#include "programme/InstanciateurBaseAuxiliaire.h"
#include "programme/ServiceInfosServeur.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks {

KS_CHAINE_RESSOURCE(ListeSauvegardesArchives, RangHorsListe, "Rang hors de la liste : %d")
KS_CHAINE_RESSOURCE(ListeSauvegardesArchives, FichierExistant, "Le fichier %s existe déjà.")

namespace {

QString JoindreLSA(const QString& ADossier, const QString& ANom) { return QDir(ADossier).filePath(ANom); }

// The last extension, its dot first; empty without one.
QString ExtensionLSA(const QString& ANom) {
  // The folders are dropped first, so that a dot in a folder's name is not taken for an extension.
  // Lycee.arch.zip gives .zip.
  const QString nom = QFileInfo(ANom).fileName();
  const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
  return point < 0 ? QString() : nom.mid(point);
}

// The name without its last extension.
QString SansDerniereExtensionLSA(const QString& ANom) {
  // Expects a bare file name, as it does not look for folders. Lycee.kal gives Lycee; a name
  // without a dot comes back unchanged.
  const qsizetype point = ANom.lastIndexOf(QLatin1Char('.'));
  return point < 0 ? ANom : ANom.left(point);
}

// The auxiliary instanciator of the registered list, when none is given.
Ptr<IInstanciateurBase> InstanciateurLSA(IInstanciateurBase* AInstanciateur) {
  // An instanciator given by the caller wins. Without one and without a registered list the answer
  // is null.
  if (AInstanciateur) return Ptr<IInstanciateurBase>(AInstanciateur);
  Ptr<IListeNetBases> liste = ListeNetBasesOuvertes();
  return liste ? InstanciateurBaseAuxiliaire(liste.get()) : Ptr<IInstanciateurBase>();
}

// A card read from a base file or from inside an archive, as counts.
TypeIdentite IdentiteFichierLSA(const QString& AFichier, bool ADansZip, IInstanciateurBase* AInstanciateur) {
  // The readers' answers are not looked at: a file whose card cannot be read still gets its row,
  // with the counts of a newly built card.
  TCarteIdentiteKS carte;
  QString texte;
  if (ADansZip)
    LireCarteIdentiteArchive(AFichier, QStringLiteral(".kal"), carte, texte, AInstanciateur);
  else
    LireCarteIdentiteBase(AFichier, carte, AInstanciateur, texte);
  return IdentiteDeCarte(carte);
}

}  // namespace

// Copies field by field, some names differing between the two types. A count added here must also
// be added to SerialiserReponse and DeserialiserReponse, at the same place in both.
TypeIdentite IdentiteDeCarte(const TCarteIdentiteKS& ACarte) {
  TypeIdentite i;
  i.NbMatieres = ACarte.NbMatieres;
  i.NbProfs = ACarte.NbProfs;
  i.NbClasses = ACarte.NbClasses;
  i.NbTDs = ACarte.NbTDs;
  i.NbOptions = ACarte.NbOptions;
  i.NbGroupes = ACarte.NbGroupes;
  i.NbSalles = ACarte.NbSalles;
  i.NbSites = ACarte.NbSites;
  i.AvecSites = ACarte.AvecGestionSites;
  i.NbEleves = ACarte.NbEleves;
  i.AvecEleves = ACarte.AvecGestionEleves;
  i.NbResponsables = ACarte.NbResponsables;
  i.NbCours = ACarte.NbCours;
  i.NbModules = ACarte.NbModules;
  i.NbCursus = ACarte.NbCursus;
  i.AvecCursus = ACarte.AvecGestionCursus;
  i.NbDemandes = ACarte.NbDemandes;
  i.NbProgrammes = ACarte.NbProgrammes;
  i.NbAbsencesEleves = ACarte.NbAbsencesEleves;
  i.NbDocsJoints = ACarte.NbDocJoint;
  i.NbDevoirs = ACarte.NbDevoirs;
  i.NbNotes = ACarte.NbNotes;
  i.NbAppreciations = ACarte.NbAppreciations;
  return i;
}

// --- parameters read alone ----------------------------------------------------------

TUtilitaireParametresBase::TUtilitaireParametresBase(const QString& ANomFichier,
                                                     IInstanciateurBase* AInstanciateurBase, IListeNetBases* AListe)
    : FListe(AListe ? AListe : ListeNetBasesOuvertes().get()), FNomFichier(ANomFichier) {
  if (!FListe) return;
  // Rank 0 belongs to the displayed base: a first free rank of 0 becomes 1, while 3 stays 3.
  FRangBase = std::max(FListe->PremierRangLibre(0), 1);
  FNetBase = FListe->CreerNetBase(FRangBase, AInstanciateurBase);
}

TUtilitaireParametresBase::~TUtilitaireParametresBase() {
  // Closes the base opened for the reading, so whatever is wanted from it must be copied out
  // before this object goes.
  if (FListe && FNetBase) FListe->SupprimerNetBase(FRangBase);
}

bool TUtilitaireParametresBase::LireParametres() { return FNetBase && FNetBase->LireParametresSeuls(FNomFichier); }

bool TUtilitaireParametresBase::VerifierNomBaseOriginal(const QString&, const QString&) { return true; }

TBaseXiKS* TUtilitaireParametresBaseKS::GetBaseXiKS() {
  // Null as well when the base at this rank is not a TBaseXiKS.
  return FListe && FNetBase ? dynamic_cast<TBaseXiKS*>(FListe->GetBaseXi(FRangBase)) : nullptr;
}

// LireParametres must have succeeded first. A missing base or missing properties give an empty
// text rather than an error.
QString TUtilitaireParametresBaseKS::GetCarteIdentite() {
  TBaseXiKS* base = GetBaseXiKS();
  auto* proprietes = base ? dynamic_cast<IParametresProprietes*>(base->Parametres(TypeParametresKS::pkProprietes))
                          : nullptr;
  return proprietes ? proprietes->GetCarteIdentite() : QString();
}

// --- identity cards -------------------------------------------------------------------

bool LireCarteIdentiteBase(const QString& AFichierBase, TCarteIdentiteKS& ACarte, IInstanciateurBase* AInstanciateur,
                           QString& ATexte) {
  // Cleared first, so a caller never keeps the text of an earlier file after a failure.
  ATexte.clear();
  if (!QFileInfo(AFichierBase).isFile()) return false;
  try {
    Ptr<IInstanciateurBase> instanciateur = InstanciateurLSA(AInstanciateur);
    // Lives only inside the try block: the rank it took is given back before the card is parsed.
    TUtilitaireParametresBaseKS utilitaire(AFichierBase, instanciateur.get());
    if (!utilitaire.LireParametres()) return false;
    ATexte = utilitaire.GetCarteIdentite();
  } catch (const std::exception&) {
    ATexte.clear();
    return false;
  }
  // Reached only when the parameters were read; on the failures above ACarte stays as the caller
  // gave it.
  ACarte.LireXml(ATexte);
  // A base that was read but holds no card also answers false.
  return !ATexte.isEmpty();
}

// Extracts the first entry with the wanted extension, reads it as an ordinary base file, then
// deletes the folder used.
bool LireCarteIdentiteArchive(const QString& AFichierZip, const QString& AExtensionBase, TCarteIdentiteKS& ACarte,
                              QString& ATexte, IInstanciateurBase* AInstanciateur) {
  ATexte.clear();
  // The generated identifier gives each reading a folder of its own, so two readings do not mix
  // their files.
  const QString dossier =
      JoindreLSA(RepertoireTemporaire(), QStringLiteral("carte-") + QUuid::createUuid().toString(QUuid::Id128));
  bool lu = false;
  try {
    // Opened for reading without refusing others access to the archive.
    TFileStream flux(AFichierZip, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
    TDecompresseurLibzip zip;
    zip.OuvrirArchiveDepuisStream(&flux);
    int32_t index = -1;
    // Stops at the first match. Folders are passed over and case is ignored, so Lycee.KAL is
    // accepted for .kal.
    for (std::size_t i = 0; i < zip.Elements().size() && index < 0; ++i) {
      const TypeElementZip& element = zip.Elements()[i];
      if (!element.EstRepertoire && ExtensionLSA(element.Nom).compare(AExtensionBase, Qt::CaseInsensitive) == 0)
        index = int32_t(i);
    }
    if (index >= 0 && CreerDossierPrive(dossier)) {
      // The entry alone, into a folder of this program's own.
      const QString nom = QUuid::createUuid().toString(QUuid::Id128) + AExtensionBase;
      // The entry is written under the generated name, so the name stored in the archive, which
      // may contain folders, plays no part in where the file goes.
      zip.SetRepertoireBase(dossier);
      zip.DebuterExtraction();
      zip.ExtraireElement(index, nom);
      zip.ValiderExtraction();
      // The archive is closed before the extracted base is opened.
      zip.Fermer();
      lu = LireCarteIdentiteBase(JoindreLSA(dossier, nom), ACarte, AInstanciateur, ATexte);
    }
  } catch (const std::exception&) {
    ATexte.clear();
    lu = false;
  }
  // The catch falls through to here, so the folder is removed after a failure as after a success.
  // It may not exist, when no entry matched.
  if (QFileInfo::exists(dossier)) TDirectory::Delete(dossier, true);
  return lu;
}

// --- the list ---------------------------------------------------------------------------

void TXiAffichageListeArchi::Ajouter(const TypeAffichageListeArchi& ALigne) {
  // Keeps the rows in ascending date order. upper_bound places a row after those of equal date:
  // with dates 10, 20, 20, a new 20 goes fourth and a 15 goes second.
  const auto position = std::upper_bound(
      FLignes.begin(), FLignes.end(), ALigne,
      [](const TypeAffichageListeArchi& A, const TypeAffichageListeArchi& B) { return A.DateArchi < B.DateArchi; });
  FLignes.insert(position, ALigne);
}

const TypeAffichageListeArchi& TXiAffichageListeArchi::LireParRang(int32_t ARang) const {
  // Ranks start at 1: with three rows, 1 to 3 are accepted while 0 and 4 throw.
  if (ARang < 1 || ARang > Nombre()) throw EListError(Format(ListeSauvegardesArchives_RS_RangHorsListe(), ARang));
  return FLignes[std::size_t(ARang - 1)];
}

// Adds to the rows already held without clearing them, so a table is filled once. Every row opens
// its file to read the card, which makes the cost grow with the number of files.
void TXiAffichageListeArchi::RemplirListe(const QString& AFichierBase, const TypeParametresSauvegarde& ASauvegarde,
                                          const TypeParametresArchivage& AArchivage,
                                          IInstanciateurBase* AInstanciateur) {
  // Found once here and shared by all the card readings below.
  Ptr<IInstanciateurBase> instanciateur = InstanciateurLSA(AInstanciateur);
  const QString nomBase = QFileInfo(AFichierBase).fileName();
  const QString radical = SansDerniereExtensionLSA(nomBase);
  // All three searches add through Ajouter, so their rows end up mixed in one date order rather
  // than grouped by source.
  auto ajouter = [this](TypeEnumereTypeArchi AType, TDateTime ADate, const TypeIdentite& AIdentite,
                        const QString& AChemin) {
    TypeAffichageListeArchi ligne;
    ligne.TypeArchi = AType;
    ligne.DateArchi = ADate;
    ligne.Identite = AIdentite;
    ligne.CheminCompletBase = AChemin;
    Ajouter(ligne);
  };

  // 1. Backups: Lycee*.sauv.
  const QDir sauvegardes(ASauvegarde.RepertoireSauvegarde);
  if (!ASauvegarde.RepertoireSauvegarde.isEmpty() && sauvegardes.exists()) {
    const QString masque = radical + QStringLiteral("*.sauv");
    for (const QFileInfo& info : sauvegardes.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
      if (!CorrespondAuMasque(info.fileName(), masque)) continue;
      // A backup is dated by its file's last write, and its card is read directly from the file.
      ajouter(TypeEnumereTypeArchi::Sauvegarde, TFile::LastWriteTime(info.filePath()),
              IdentiteFichierLSA(info.filePath(), false, instanciateur.get()), info.filePath());
    }
  }

  const QDir archives(AArchivage.RepertoireArchivage);
  // Without an archive folder the list ends here, with the backups found so far.
  if (AArchivage.RepertoireArchivage.isEmpty() || !archives.exists()) return;
  // 2. Archives in sub-folders: <folder>/Lycee.arch, else Lycee.arch.zip.
  for (const QFileInfo& sous : archives.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
    const QString arch = JoindreLSA(sous.filePath(), radical + QStringLiteral(".arch"));
    const QString zip = JoindreLSA(sous.filePath(), radical + QStringLiteral(".arch.zip"));
    // Each sub-folder gives one row at most, the plain file winning over the zipped one. The flag
    // passed with the file says whether the card must be taken from inside a zip.
    if (QFileInfo(arch).isFile())
      ajouter(TypeEnumereTypeArchi::Archive, TFile::LastWriteTime(arch),
              IdentiteFichierLSA(arch, false, instanciateur.get()), arch);
    else if (QFileInfo(zip).isFile())
      ajouter(TypeEnumereTypeArchi::Archive, TFile::LastWriteTime(zip),
              IdentiteFichierLSA(zip, true, instanciateur.get()), zip);
  }
  // 3. Archives named by date: Lycee_yyyymmdd_hhhnn.arch.zip, that radical exactly.
  const QString masque = radical + QStringLiteral("_*.arch.zip");
  for (const QFileInfo& info : archives.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    if (!CorrespondAuMasque(info.fileName(), masque)) continue;
    QString radicalLu;
    QString suffixe;
    TDateTime date = 0;
    // The mask alone is too wide: for the base Lycee it also lets through the archives of
    // Lycee_Sud, which the comparison of the radicals turns away.
    if (!DecomposerNomFichierArchive(info.fileName(), radicalLu, suffixe, date) || radicalLu != radical) continue;
    // The date is the one written in the name, so copying or touching the file does not move its
    // row.
    ajouter(TypeEnumereTypeArchi::Archive, date, IdentiteFichierLSA(info.filePath(), true, instanciateur.get()),
            info.filePath());
  }
}

// Starts from a new table at each call, so the rows of two searches do not add up.
TTableauAffichageListeArchi RechercherInfosArchives(const QString& AFichierBase,
                                                    const TypeParametresSauvegarde& ASauvegarde,
                                                    const TypeParametresArchivage& AArchivage,
                                                    IInstanciateurBase* AInstanciateur) {
  TXiAffichageListeArchi table;
  table.RemplirListe(AFichierBase, ASauvegarde, AArchivage, AInstanciateur);
  return table.Lignes();
}

// --- the order ----------------------------------------------------------------------------

TOrdreRechercherInfosArchive::TOrdreRechercherInfosArchive(bool AutoLiberation) : TRequeteReseau(AutoLiberation) {
  // The rows travel in the answer, so both constructors must ask for one.
  SetReponseAttendue(true);
}

TOrdreRechercherInfosArchive::TOrdreRechercherInfosArchive(IInterlocuteur* AContexte) : TRequeteReseau(AContexte) {
  SetReponseAttendue(true);
}

void TOrdreRechercherInfosArchive::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  // Emptied before the administrator check, so a refused request holds no rows from an earlier
  // one.
  FInfosArchive.clear();
  // The full paths of the server's files: for its administrator only.
  ExigerAdministrateurServeur();
  TNetBase* base = GetNetBaseOuverte(0);
  Ptr<IAdminGestionArchivageSauvegarde> administration;
  // No open base or no registered administration gives an empty list, not an error.
  if (!base || !TSingletonDictionnaireExtensions::TryGetParTypeInfo(administration) || !administration) return;
  TypeParametresSauvegarde sauvegarde;
  TypeParametresArchivage archivage;
  administration->GetParametresSauvegarde(sauvegarde);
  administration->GetParametresArchivage(archivage);
  // Must follow the reading of the parameters: it replaces the configured folder with the one
  // really in use, and the reverse order would overwrite it.
  administration->GetRepertoireSauvegardeEffectif(sauvegarde.RepertoireSauvegarde);
  administration->GetRepertoireArchivageEffectif(archivage.RepertoireArchivage);
  FInfosArchive = RechercherInfosArchives(base->NomFichier(), sauvegarde, archivage);
}

// Writes the number of rows, then each row in a fixed order. DeserialiserReponse reads the same
// fields in the same order, so the two change together.
void TOrdreRechercherInfosArchive::SerialiserReponse(IFormatter* AFormateur) {
  TRequeteReseau::SerialiserReponse(AFormateur);
  AFormateur->EcrireCardinal(uint32_t(FInfosArchive.size()));
  for (const TypeAffichageListeArchi& l : FInfosArchive) {
    const TypeIdentite& i = l.Identite;
    AFormateur->EcrireByte(uint8_t(l.TypeArchi));
    AFormateur->EcrireDateTime(l.DateArchi);
    for (uint32_t n : {i.NbMatieres, i.NbProfs, i.NbClasses, i.NbTDs, i.NbOptions, i.NbGroupes, i.NbSalles, i.NbSites})
      AFormateur->EcrireCardinal(n);
    // The flags sit between the counts, which is why the counts are written in several groups.
    AFormateur->EcrireBoolean(i.AvecSites);
    AFormateur->EcrireCardinal(i.NbEleves);
    AFormateur->EcrireBoolean(i.AvecEleves);
    for (uint32_t n : {i.NbResponsables, i.NbCours, i.NbModules, i.NbCursus}) AFormateur->EcrireCardinal(n);
    AFormateur->EcrireBoolean(i.AvecCursus);
    for (uint32_t n : {i.NbDemandes, i.NbProgrammes, i.NbAbsencesEleves, i.NbDocsJoints, i.NbDevoirs, i.NbNotes,
                       i.NbAppreciations})
      AFormateur->EcrireCardinal(n);
    AFormateur->EcrireString(l.CheminCompletBase);
  }
}

void TOrdreRechercherInfosArchive::DeserialiserReponse(IFormatter* AFormateur) {
  TRequeteReseau::DeserialiserReponse(AFormateur);
  // Emptied before the reading, so a stream refused halfway leaves no rows.
  FInfosArchive.clear();
  uint32_t nombre = 0;
  AFormateur->LireCardinal(nombre);
  // A row takes at least 95 bytes: a peer's count beyond what is left is refused.
  constexpr int64_t cTailleMinLigne = 1 + 8 + 20 * 4 + 3 + 4;
  // The constant adds up to 96: type 1, date 8, twenty counts 80, three flags 3, path 4. A count
  // of 1000 thus needs 96000 bytes left. The product is made in 64 bits, where the largest 32-bit
  // count cannot overflow.
  if (!AFormateur->VerifierReste(int64_t(nombre) * cTailleMinLigne)) throw EReadError(Exception_RS_ErreurLectureFlux());
  TTableauAffichageListeArchi lignes;
  // Reserved only after the check above, so that a count with no data behind it cannot claim a
  // large block of memory.
  lignes.reserve(nombre);
  for (uint32_t k = 0; k < nombre; ++k) {
    TypeAffichageListeArchi l;
    TypeIdentite& i = l.Identite;
    uint8_t type = 0;
    AFormateur->LireByte(type);
    // Checked before the conversion: BaseCourante is the highest value accepted, and a greater one
    // would name no type.
    if (type > uint8_t(TypeEnumereTypeArchi::BaseCourante)) throw EReadError(Exception_RS_ErreurLectureFlux());
    l.TypeArchi = TypeEnumereTypeArchi(type);
    AFormateur->LireDateTime(l.DateArchi);
    for (uint32_t* n : {&i.NbMatieres, &i.NbProfs, &i.NbClasses, &i.NbTDs, &i.NbOptions, &i.NbGroupes, &i.NbSalles,
                        &i.NbSites})
      AFormateur->LireCardinal(*n);
    AFormateur->LireBoolean(i.AvecSites);
    AFormateur->LireCardinal(i.NbEleves);
    AFormateur->LireBoolean(i.AvecEleves);
    for (uint32_t* n : {&i.NbResponsables, &i.NbCours, &i.NbModules, &i.NbCursus}) AFormateur->LireCardinal(*n);
    AFormateur->LireBoolean(i.AvecCursus);
    for (uint32_t* n : {&i.NbDemandes, &i.NbProgrammes, &i.NbAbsencesEleves, &i.NbDocsJoints, &i.NbDevoirs,
                        &i.NbNotes, &i.NbAppreciations})
      AFormateur->LireCardinal(*n);
    AFormateur->LireString(l.CheminCompletBase);
    lignes.push_back(std::move(l));
  }
  // The member receives the rows only once all of them have been read.
  FInfosArchive = std::move(lignes);
}

// --- opening a row on the server -----------------------------------------------------

bool DesactiverServeurDonnees(IServeur* AServeur, bool AForcer) {
  if (!AServeur) return false;
  TypeContexteDesactivation contexte;
  contexte.Init({}, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, !AForcer);
  try {
    return DesactiverAvecReprise(
        contexte, [AServeur, AForcer](TypeContexteDesactivation& AContexte) { AServeur->Desactiver(AContexte, AForcer); });
  } catch (const Exception& e) {
    AfficherInformation(e.Message(), QString());
    return false;
  }
}

// Counterpart of DesactiverServeurDonnees with the same handling of errors; here AForcer reaches
// only the call to Activer, not the context.
bool ActiverServeurDonnees(IServeur* AServeur, bool AForcer) {
  if (!AServeur) return false;
  TypeContexteActivation contexte;
  contexte.Init({}, true, true);
  try {
    return ActiverAvecReprise(
        contexte, [AServeur, AForcer](TypeContexteActivation& AContexte) { AServeur->Activer(AContexte, AForcer); });
  } catch (const Exception& e) {
    AfficherInformation(e.Message(), QString());
    return false;
  }
}

// Only the day is kept, not the time: two archives of the same day get the same suffix.
QString SuffixeRestauration(const TypeAffichageListeArchi& ALigne) {
  int32_t annee = 0;
  int32_t mois = 0;
  int32_t jour = 0;
  DecodeDate(ALigne.DateArchi, annee, mois, jour);
  // Day 5, month 3, year 2021 gives 05-03-2021.
  const QString date = QString::asprintf("%02d-%02d-%04d", jour, mois, annee);
  // Any type other than Archive is named as a backup.
  return (ALigne.TypeArchi == TypeEnumereTypeArchi::Archive ? QStringLiteral("ArchiveDu")
                                                             : QStringLiteral("SauvegardeDu")) +
         date;
}

// Stays in the current base's folder. /bases/Lycee.kal with the suffix ArchiveDu05-03-2021 gives
// /bases/Lycee_ArchiveDu05-03-2021.kal; the extension is .kal whatever the current one is.
QString NomBaseRestauree(const QString& AFichierBaseCourante, const QString& ASuffixe) {
  const QFileInfo courante(AFichierBaseCourante);
  return JoindreLSA(courante.path(),
                 SansDerniereExtensionLSA(courante.fileName()) + u'_' + ASuffixe + QStringLiteral(".kal"));
}

// Tries the restored copy first and falls back on the current base. True means that one of the two
// was read, without telling which.
bool TTraitementDiffereRestaurationArchiveAppGraphique::Executer() {
  TBaseXi* baseXi = nullptr;
  QString traces;
  // The file opened is copied under the new name beside the current base
  // (what survives a crash: each copied file whole or absent, the file
  // opened and the current base untouched), then that copy is read.
  int32_t lu = 1;
  // lu stays at 1, the failed value, unless the copy is read. If the new name is already taken,
  // nothing is copied and the current base is read again.
  if (!QFileInfo::exists(FFichierNouvelleBase)) {
    // The base file and its commit file, when it has one.
    const QString commits = TFichierNetBase::NomFichierCommits(FFichierAOuvrir);
    const bool base = CopierFichier(FFichierAOuvrir, FFichierNouvelleBase, false);
    // A base without a commit file counts as fully copied; with one, both copies must succeed
    // before the base is read.
    const bool copie = base && (!QFileInfo::exists(commits) ||
                                CopierFichier(commits, TFichierNetBase::NomFichierCommits(FFichierNouvelleBase), false));
    if (copie) {
      try {
        // This overload answers a number instead of a bool: 1 is the failure here, and any other
        // value keeps the copy.
        lu = LireBaseAffichee(FFichierNouvelleBase, baseXi, traces, QString(), {});
      } catch (const Exception&) {
        lu = 1;  // a file that is no base: read as failed
      }
      // A copy that could not be read is not kept.
      if (lu == 1) {
        // Both files go, which frees the name for another try: OuvrirSauvegardeOuArchiveServeur
        // refuses a name already in use.
        QFile::remove(FFichierNouvelleBase);
        QFile::remove(TFichierNetBase::NomFichierCommits(FFichierNouvelleBase));
      }
    } else if (base) {
      QFile::remove(FFichierNouvelleBase);  // the copy made here, without its commit file
    }
  }
  if (lu != 1) return true;
  try {
    // The way back: the current base's file was not changed, so it can be read again. Only 0
    // counts as success here.
    return LireBaseAffichee(FFichierBaseCourante, baseXi, traces, QString(), {}) == 0;
  } catch (const Exception&) {
    return false;
  }
}

// Makes every check that can refuse before the server is stopped, so a refusal leaves it running
// with its current base.
bool OuvrirSauvegardeOuArchiveServeur(const TypeAffichageListeArchi& ALigne, IServeur* AServeur,
                                      IGestionTraitementDiffere* ADiffere, IProgression* AFenetreAttente) {
  TNetBase* courante = GetNetBaseOuverte(0);
  if (!courante || !ADiffere) return false;
  // The deferred treatment is given file names only, so it does not depend on this base object.
  const QString fichierCourant = courante->NomFichier();
  QString fichier = ALigne.CheminCompletBase;
  // A backup is used where it lies; an archive is first extracted into its own folder, and nomBase
  // receives the name of the extracted file.
  if (ALigne.TypeArchi == TypeEnumereTypeArchi::Archive) {
    const QString dossier = QFileInfo(fichier).path();
    QString nomBase;
    if (!ExtraireArchive(fichier, dossier, false, nomBase, QStringLiteral(".kal"), AFenetreAttente)) return false;
    fichier = JoindreLSA(dossier, nomBase);
  }
  // A file of the new name is never replaced.
  const QString nouveau = NomBaseRestauree(fichierCourant, SuffixeRestauration(ALigne));
  // Reached, for instance, when a row of the same type and day has already been restored.
  if (QFileInfo::exists(nouveau)) {
    AfficherInformation(Format(ListeSauvegardesArchives_RS_FichierExistant(), nouveau), QString());
    return false;
  }
  // The last step that can refuse before the work is queued. A server that does not stop ends the
  // restoration here, with nothing copied.
  if (!DesactiverServeurDonnees(AServeur, false)) return false;
  Ptr<ITraitementDiffere> restauration =
      Nouveau<TTraitementDiffereRestaurationArchiveAppGraphique>(fichier, fichierCourant, nouveau);
  // True means that the treatment was accepted, not that the base is restored: Executer does that
  // work later.
  return ADiffere->AjouterTraitement(restauration.get());
}

// Covers the network order alone; the deferred treatments are only defined as classes below.
void DeclarerMetaInfoListeSauvegardesArchives() { TOrdreRechercherInfosArchive::Class().DeclarerMetaInfoClasse(); }

KS_CLASSE_DEFINIE(TOrdreRechercherInfosArchive)
KS_CLASSE_DEFINIE(TTraitementDiffereApresSortieSaisieEtFermetureFiches)
KS_CLASSE_DEFINIE(TTraitementDiffereRestaurationArchiveAppGraphique)

}  // namespace ks
