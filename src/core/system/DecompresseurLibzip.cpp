/*
 * Reads a zip archive from a stream and extracts its entries into a stream or into folders.
 * Opening checks the whole directory first, so FElements holds entries that passed, each at its
 * index in the archive. LireElement decompresses an entry for both kinds of extraction. For
 * folders, ExtraireElement writes into a hidden folder held by FTransaction, then
 * ValiderExtraction moves the files into place or puts everything back, and AnnulerExtraction
 * drops them. The stream must outlive the open archive, since libzip reads it on demand through
 * TSourceFlux.
 */
#include "core/system/DecompresseurLibzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/objects/ChainesRessources.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"

namespace ks {

KS_CHAINE_RESSOURCE(DecompresseurLibzip, FluxVide, "L'archive est vide")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, ArchiveIllisible, "L'archive ne peut être lue : %1")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, TropDElements, "L'archive contient plus de %1 éléments")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, CheminInterdit, "L'archive contient un chemin interdit : \"%1\"")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, ElementSpecial,
                    "L'archive contient un élément qui n'est pas un fichier (lien ou fichier spécial) : \"%1\"")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, ElementChiffre, "L'archive contient un élément chiffré : \"%1\"")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, ElementTropGrand, "L'élément \"%1\" de l'archive dépasse la taille permise")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, EchecExtraction, "Echec de l'extraction de %1 : %2")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, TailleIncoherente, "le contenu ne correspond pas à la taille annoncée")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, SortieRepertoire, "le chemin %1 sort du répertoire d'extraction")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, AucunRepertoire, "aucun répertoire d'extraction")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, PlaceInsuffisante, "la place manque sur le disque de %1")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, CreationImpossible, "%1 ne peut être créé (%2)")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, LienSurLeChemin, "%1 n'est pas un répertoire (lien ou fichier)")
KS_CHAINE_RESSOURCE(DecompresseurLibzip, DeplacementImpossible,
                    "Les fichiers extraits ne peuvent être mis en place (%1 : %2) : rien n'a été changé")

namespace decompresseur_libzip {

QString TexteErreurZip(zip_error_t* AErreur) { return QString::fromUtf8(zip_error_strerror(AErreur)); }

QString TexteErrno(int ACode) { return QString::fromLocal8Bit(std::strerror(ACode)); }

QByteArray Encoder(const QString& AChemin) { return QFile::encodeName(AChemin); }

// The root of a destination: its text without final separators ("/" kept).
QString RacineNettoyee(const QString& ARacine) {
  QString racine = ARacine;
  while (racine.size() > 1 && racine.endsWith(u'/')) racine.chop(1);
  return racine;
}

// A name matches a pattern of '*' (any run) and '?' (one character); both
// are case-folded beforehand.
bool CorrespondMotif(QStringView ANom, QStringView AMotif) {
  // etoile remembers the last '*' and reprise the place in the name where its run ends. On a
  // mismatch the run grows by one character and matching starts again behind the star: for "abac"
  // against "a*c" the star takes nothing, then "b", then "ba", after which "c" matches. Going back
  // to the last star is enough, as a longer run for an earlier one could not match more.
  qsizetype n = 0, m = 0, etoile = -1, reprise = 0;
  while (n < ANom.size()) {
    if (m < AMotif.size() && (AMotif[m] == u'?' || AMotif[m] == ANom[n])) {
      ++n;
      ++m;
    } else if (m < AMotif.size() && AMotif[m] == u'*') {
      etoile = m++;
      reprise = n;
    } else if (etoile >= 0) {
      m = etoile + 1;
      n = ++reprise;
    } else {
      return false;
    }
  }
  while (m < AMotif.size() && AMotif[m] == u'*') ++m;
  // The name is used up here, so a pattern with anything but stars left has failed: "ab" does not
  // match "ab?".
  return m == AMotif.size();
}

// Makes every missing folder of AChemin from the top, recording each one
// made in ACrees; a part already there must be a folder (links followed
// when ASuivreLiens, refused otherwise). An empty text on success, else why.
QString CreerDossiers(const QString& AChemin, qsizetype ADebut, bool ASuivreLiens, std::vector<QString>& ACrees) {
  // ADebut is the length of the leading part to leave alone: for "/base/12/sous" with 5, the loop
  // looks at "/base/12", then at the whole path, and never at "/base". The last turn is the one
  // where no separator is left and fin is -1.
  for (qsizetype fin = AChemin.indexOf(u'/', ADebut + 1);; fin = AChemin.indexOf(u'/', fin + 1)) {
    const QString partie = fin < 0 ? AChemin : AChemin.left(fin);
    if (!partie.isEmpty() && partie.size() > ADebut) {
      const QByteArray octets = Encoder(partie);
      struct stat etat {};
      // lstat describes a link itself, so a link to a folder fails the S_ISDIR test below, while
      // stat would see the folder behind it.
      const int lu = ASuivreLiens ? ::stat(octets.constData(), &etat) : ::lstat(octets.constData(), &etat);
      if (lu == 0) {
        if (!S_ISDIR(etat.st_mode)) return DecompresseurLibzip_RS_LienSurLeChemin().arg(partie);
      } else if (errno == ENOENT) {
        if (::mkdir(octets.constData(), 0770) != 0 && errno != EEXIST)
          return DecompresseurLibzip_RS_CreationImpossible().arg(partie, TexteErrno(errno));
        ACrees.push_back(partie);
      } else {
        return DecompresseurLibzip_RS_CreationImpossible().arg(partie, TexteErrno(errno));
      }
    }
    if (fin < 0) return {};
  }
}

// The list holds parents before children, hence the walk from its end: "/a/b" must go before "/a"
// can be empty.
void SupprimerDossiersCrees(std::vector<QString>& ACrees) {
  // Only an empty folder goes: what someone else put there meanwhile stays.
  for (auto it = ACrees.rbegin(); it != ACrees.rend(); ++it) ::rmdir(Encoder(*it).constData());
  ACrees.clear();
}

}  // namespace decompresseur_libzip

// ---------------------------------------------------------------------------
// The archive's stream as a libzip source (read and seek; the stream stays the caller's).

struct TDecompresseurLibzip::TSourceFlux {
  TStream* Flux = nullptr;
  int64_t Taille = 0;
  int64_t Position = 0;
  zip_error_t Erreur{};

  // libzip calls this for each operation on the archive's bytes; after a -1 it fetches the reason
  // with ZIP_SOURCE_ERROR. Closing and freeing release nothing here, because the stream is the
  // caller's and this state belongs to FSource.
  static zip_int64_t Rappel(void* AEtat, void* AData, zip_uint64_t ALongueur, zip_source_cmd_t ACommande) {
    auto* source = static_cast<TSourceFlux*>(AEtat);
    switch (ACommande) {
      case ZIP_SOURCE_OPEN:
        source->Position = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        // The position is kept in this object and set again before each read, so the caller may
        // move the stream between two extractions.
        source->Flux->SetPosition(source->Position);
        zip_uint64_t lus = 0;
        while (lus < ALongueur) {
          const int32_t n = source->Flux->Read(static_cast<char*>(AData) + lus,
                                               int32_t(std::min<zip_uint64_t>(ALongueur - lus, 1 << 30)));
          if (n <= 0) break;
          lus += zip_uint64_t(n);
        }
        source->Position += int64_t(lus);
        return zip_int64_t(lus);
      }
      case ZIP_SOURCE_CLOSE:
      case ZIP_SOURCE_FREE:
        return 0;
      case ZIP_SOURCE_STAT: {
        auto* etat = ZIP_SOURCE_GET_ARGS(zip_stat_t, AData, ALongueur, &source->Erreur);
        if (!etat) return -1;
        zip_stat_init(etat);
        etat->size = zip_uint64_t(source->Taille);
        etat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->Erreur, AData, ALongueur);
      case ZIP_SOURCE_SEEK: {
        const zip_int64_t position =
            zip_source_seek_compute_offset(zip_uint64_t(source->Position), zip_uint64_t(source->Taille), AData,
                                           ALongueur, &source->Erreur);
        if (position < 0) return -1;
        source->Position = position;
        return 0;
      }
      case ZIP_SOURCE_TELL:
        return source->Position;
      case ZIP_SOURCE_SUPPORTS:
        // libzip uses only the operations listed here, and the list must end with -1. It needs
        // seek and tell to find the directory at the end of the archive.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, -1);
      default:
        zip_error_set(&source->Erreur, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }
};

// ---------------------------------------------------------------------------
// What an extraction holds aside until it is validated.

struct TDecompresseurLibzip::TTransaction {
  // One extracted file waiting to be moved. Its destination is stored with it, so one transaction
  // can hold files for several base folders.
  struct TFichier {
    QString Racine;   // the destination folder (cleaned)
    QString Cible;    // its path under it
    QString Attente;  // where it waits
    int64_t Date = 0;
  };
  QString Attente;                     // the hidden folder; empty until the first file
  std::vector<QString> DossiersCrees;  // made for the hidden folder, from the top
  std::vector<TFichier> Fichiers;
  std::vector<char> Tampon;

  // Removes the hidden folder and the folders made for it.
  void Abandonner() {
    // The hidden folder goes first: it lies inside the folders made for it, and rmdir refuses a
    // folder that is not empty.
    if (!Attente.isEmpty()) TDirectory::Delete(Attente, true);
    Attente.clear();
    decompresseur_libzip::SupprimerDossiersCrees(DossiersCrees);
    Fichiers.clear();
  }
};

// ---------------------------------------------------------------------------

TDecompresseurLibzip::TDecompresseurLibzip() = default;

TDecompresseurLibzip::~TDecompresseurLibzip() { Fermer(); }

void TDecompresseurLibzip::Fermer() {
  AnnulerExtraction();
  // The archive goes before FSource, because zip_discard still calls Rappel on the state that
  // FSource owns.
  if (FArchive) zip_discard(FArchive);
  FArchive = nullptr;
  FSource.reset();
  FElements.clear();
}

void TDecompresseurLibzip::OuvrirArchiveDepuisStream(TStream* AFlux) {
  Fermer();
  const int64_t taille = AFlux ? AFlux->Size() : 0;
  if (taille <= 0) throw EArchiveRefusee(DecompresseurLibzip_RS_FluxVide());
  AFlux->SetPosition(0);
  auto source = std::make_unique<TSourceFlux>();
  source->Flux = AFlux;
  source->Taille = taille;
  zip_error_init(&source->Erreur);
  zip_error_t erreur;
  zip_error_init(&erreur);
  zip_source_t* zs = zip_source_function_create(&TSourceFlux::Rappel, source.get(), &erreur);
  // The consistency checks compare each local header with the directory.
  zip* archive = zs ? zip_open_from_source(zs, ZIP_RDONLY | ZIP_CHECKCONS, &erreur) : nullptr;
  if (!archive) {
    // libzip takes the source over only when the opening succeeds. It is freed here while the
    // state that Rappel works on is still alive.
    if (zs) zip_source_free(zs);
    const QString texte = decompresseur_libzip::TexteErreurZip(&erreur);
    zip_error_fini(&erreur);
    throw EArchiveRefusee(DecompresseurLibzip_RS_ArchiveIllisible().arg(texte));
  }
  zip_error_fini(&erreur);
  FArchive = archive;
  FSource = std::move(source);
  // VerifierElements works on the members, so they are set before it runs. A refusal then closes
  // everything, and no half-checked list stays behind.
  try {
    VerifierElements();
  } catch (const Exception&) {
    Fermer();
    throw;
  }
}

void TDecompresseurLibzip::VerifierElements() {
  const zip_int64_t nombre = zip_get_num_entries(FArchive, 0);
  if (nombre > cMaxElementsArchive) throw EArchiveRefusee(DecompresseurLibzip_RS_TropDElements().arg(cMaxElementsArchive));
  FElements.reserve(std::size_t(std::max<zip_int64_t>(nombre, 0)));
  for (zip_int64_t i = 0; i < nombre; ++i) {
    zip_stat_t etat;
    if (zip_stat_index(FArchive, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &etat) != 0 || !(etat.valid & ZIP_STAT_NAME))
      throw EArchiveRefusee(DecompresseurLibzip_RS_ArchiveIllisible().arg(decompresseur_libzip::TexteErreurZip(zip_get_error(FArchive))));
    const QByteArray brut(etat.name);
    QString nom = QString::fromUtf8(brut);
    TypeElementZip element;
    // The final separators mark a folder and must go before the path check, which refuses an empty
    // last part: "12/" becomes "12". A name made of separators alone becomes empty and is refused.
    element.EstRepertoire = nom.endsWith(u'/') || nom.endsWith(u'\\');
    while (nom.endsWith(u'/') || nom.endsWith(u'\\')) nom.chop(1);
    QString chemin;
    // Resolving under "/" applies the path rules with a root that is then cut off: "12\sous\a.doc"
    // gives "/12/sous/a.doc", and mid(1) leaves "12/sous/a.doc". The length limit counts bytes,
    // not characters.
    if (brut.size() > cMaxLongueurNomElement || !ResoudreSousRacine(QStringLiteral("/"), nom, chemin))
      throw EArchiveRefusee(DecompresseurLibzip_RS_CheminInterdit().arg(QString::fromUtf8(brut)));
    element.Nom = chemin.mid(1);
    zip_uint8_t systeme = 0;
    zip_uint32_t attributs = 0;
    if (zip_file_get_external_attributes(FArchive, zip_uint64_t(i), 0, &systeme, &attributs) == 0 &&
        systeme == ZIP_OPSYS_UNIX) {
      // The high half holds the Unix mode: a file or a folder only (0: not set).
      const mode_t type = mode_t(attributs >> 16) & S_IFMT;
      // For a file of mode 0100644 the mask leaves 0100000, which is S_IFREG; a symbolic link
      // gives 0120000 and is refused. An entry marked with another system skips this test.
      if (type != 0 && type != S_IFREG && type != S_IFDIR)
        throw EArchiveRefusee(DecompresseurLibzip_RS_ElementSpecial().arg(element.Nom));
      if (type == S_IFDIR) element.EstRepertoire = true;
    }
    if ((etat.valid & ZIP_STAT_ENCRYPTION_METHOD) && etat.encryption_method != ZIP_EM_NONE)
      throw EArchiveRefusee(DecompresseurLibzip_RS_ElementChiffre().arg(element.Nom));
    if (etat.valid & ZIP_STAT_SIZE) {
      // This is only the size the archive announces; LireElement holds the decompressed bytes to
      // it.
      if (etat.size > zip_uint64_t(cMaxTailleElement))
        throw EArchiveRefusee(DecompresseurLibzip_RS_ElementTropGrand().arg(element.Nom));
      element.Taille = int64_t(etat.size);
    }
    if (etat.valid & ZIP_STAT_MTIME) element.Date = int64_t(etat.mtime);
    FElements.push_back(std::move(element));
  }
}

int32_t TDecompresseurLibzip::IndexElement(const QString& ANom) const {
  // Stored names have slashes, so the caller may give either separator. Case counts, and of two
  // entries with the same name the first is found.
  QString nom = ANom;
  nom.replace(u'\\', u'/');
  for (std::size_t i = 0; i < FElements.size(); ++i)
    if (FElements[i].Nom == nom) return int32_t(i);
  return -1;
}

void TDecompresseurLibzip::EffacerMarques() {
  for (TypeElementZip& element : FElements) element.Marque = false;
}

// Marks add up from one call to the next until EffacerMarques. An entry already marked is counted
// again, so the result is the number of matches of this mask.
int32_t TDecompresseurLibzip::MarquerElements(const QString& AMasque) {
  int32_t nombre = 0;
  for (TypeElementZip& element : FElements)
    if (!element.EstRepertoire && CorrespondAuMasque(element.Nom, AMasque)) {
      element.Marque = true;
      ++nombre;
    }
  return nombre;
}

bool TDecompresseurLibzip::CorrespondAuMasque(const QString& ANom, const QString& AMasque) {
  QString nom = ANom.toCaseFolded();
  QString masque = AMasque.toCaseFolded();
  nom.replace(u'\\', u'/');
  masque.replace(u'\\', u'/');
  const qsizetype coupureNom = nom.lastIndexOf(u'/');
  const qsizetype coupureMasque = masque.lastIndexOf(u'/');
  const QStringView nomSeul = QStringView(nom).mid(coupureNom + 1);
  const QStringView masqueSeul = QStringView(masque).mid(coupureMasque + 1);
  const bool nomCorrespond = masqueSeul == u"*.*" || decompresseur_libzip::CorrespondMotif(nomSeul, masqueSeul);
  if (coupureMasque < 0) return coupureNom < 0 && nomCorrespond;
  return coupureNom >= 0 && nomCorrespond &&
         decompresseur_libzip::CorrespondMotif(QStringView(nom).left(coupureNom), QStringView(masque).left(coupureMasque));
}

// ---------------------------------------------------------------------------
// Reading an entry.

void TDecompresseurLibzip::Echouer(int32_t AIndex, const QString& AMessage, bool ARefus) {
  // This call does not return: it ends in an exception, so callers need no return after it.
  // SurEchec is told first, with the bare message. ARefus chooses EArchiveRefusee over
  // EInOutError.
  const QString nom = FElements[std::size_t(AIndex)].Nom;
  if (SurEchec) SurEchec(nom, AMessage);
  const QString texte = DecompresseurLibzip_RS_EchecExtraction().arg(nom, AMessage);
  if (ARefus) throw EArchiveRefusee(texte);
  throw EInOutError(texte);
}

void TDecompresseurLibzip::LireElement(int32_t AIndex, const std::function<bool(const char*, int64_t)>& AEcrire) {
  const TypeElementZip& element = FElements[std::size_t(AIndex)];
  zip_file_t* fichier = zip_fopen_index(FArchive, zip_uint64_t(AIndex), 0);
  if (!fichier) Echouer(AIndex, decompresseur_libzip::TexteErreurZip(zip_get_error(FArchive)), false);
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> garde(fichier, &zip_fclose);
  // An entry announced as empty still gets a buffer of one byte, without which content longer than
  // announced could not be seen.
  std::vector<char> tampon(std::size_t(std::clamp<int64_t>(element.Taille, 1, 1 << 20)));
  int64_t total = 0;
  for (;;) {
    // Reading goes on until libzip answers 0, even once the announced size is reached: at the end
    // libzip compares the checksum, and a mismatch comes back as a negative count.
    const zip_int64_t lus = zip_fread(fichier, tampon.data(), tampon.size());
    if (lus < 0) Echouer(AIndex, decompresseur_libzip::TexteErreurZip(zip_file_get_error(fichier)), true);
    if (lus == 0) break;
    // With 10 bytes announced the buffer holds 10; if a second read brings 4 more, total is 14 and
    // the entry is refused before those 4 are written.
    total += lus;
    // Never more than announced, whatever the compressed data says.
    if (total > element.Taille) Echouer(AIndex, DecompresseurLibzip_RS_TailleIncoherente(), true);
    if (!AEcrire(tampon.data(), lus)) Echouer(AIndex, decompresseur_libzip::TexteErrno(errno), false);
  }
  if (total != element.Taille) Echouer(AIndex, DecompresseurLibzip_RS_TailleIncoherente(), true);
}

void TDecompresseurLibzip::ExtraireElementDansFlux(int32_t AIndex, TStream* AFlux) {
  const TypeElementZip& element = FElements.at(std::size_t(AIndex));
  if (element.EstRepertoire) return;
  if (SurConfirmation && !SurConfirmation(element.Nom, TypeTraitementElementZip::ttzExtraction)) return;
  if (element.Taille > cMaxTailleEnMemoire) Echouer(AIndex, DecompresseurLibzip_RS_ElementTropGrand().arg(element.Nom), true);
  // The stream is emptied only after the checks above. From here on a failure leaves it with what
  // was written so far, not with its former content.
  AFlux->SetSize(0);
  AFlux->SetPosition(0);
  LireElement(AIndex, [AFlux](const char* AOctets, int64_t ATaille) {
    return AFlux->Write(AOctets, int32_t(ATaille)) == int32_t(ATaille);
  });
  AFlux->SetPosition(0);
}

// ---------------------------------------------------------------------------
// Extraction to folders.

void TDecompresseurLibzip::DebuterExtraction() {
  // A transaction already open is kept, with the files waiting in it.
  if (!FTransaction) FTransaction = std::make_unique<TTransaction>();
}

void TDecompresseurLibzip::AnnulerExtraction() {
  if (!FTransaction) return;
  FTransaction->Abandonner();
  FTransaction.reset();
}

void TDecompresseurLibzip::ExtraireElement(int32_t AIndex, const QString& ANom) {
  const TypeElementZip& element = FElements.at(std::size_t(AIndex));
  if (element.EstRepertoire) return;
  if (SurConfirmation && !SurConfirmation(element.Nom, TypeTraitementElementZip::ttzExtraction)) return;
  if (FRepertoireBase.isEmpty()) Echouer(AIndex, DecompresseurLibzip_RS_AucunRepertoire(), false);
  const QString racine = decompresseur_libzip::RacineNettoyee(FRepertoireBase);
  QString cible;
  // ANom is the caller's choice and need not be the entry's own name, so it goes through the path
  // check in its turn.
  if (!ResoudreSousRacine(racine, ANom, cible))
    Echouer(AIndex, DecompresseurLibzip_RS_SortieRepertoire().arg(ANom), true);

  // In its own transaction when none is open: validated at once, or dropped.
  const bool implicite = !FTransaction;
  DebuterExtraction();
  // On an exception this guard drops the transaction that the call opened itself. One opened by
  // the caller stays, with the files already waiting, for the caller to validate or cancel.
  struct TGardeImplicite {
    TDecompresseurLibzip* Lecteur;
    bool Actif;
    ~TGardeImplicite() {
      if (Actif) Lecteur->AnnulerExtraction();
    }
  } garde{this, implicite};
  TTransaction& transaction = *FTransaction;

  if (transaction.Attente.isEmpty()) {
    // The hidden folder, in the first destination (made with its parents).
    const QString pourquoi = decompresseur_libzip::CreerDossiers(racine, 0, true, transaction.DossiersCrees);
    if (!pourquoi.isEmpty()) Echouer(AIndex, pourquoi, false);
    // mkdtemp replaces the six X in place, so modele holds the real name afterwards. Inside the
    // destination the files normally wait on its own volume, where a rename moves them without a
    // copy.
    QByteArray modele = decompresseur_libzip::Encoder(racine + QStringLiteral("/.ks-extraction-XXXXXX"));
    if (!::mkdtemp(modele.data())) Echouer(AIndex, DecompresseurLibzip_RS_CreationImpossible().arg(racine, decompresseur_libzip::TexteErrno(errno)), false);
    transaction.Attente = QFile::decodeName(modele);
  }
  // Only this entry's size is compared, as files already waiting have taken their room. With 1000
  // free blocks of 4096 bytes, an entry of 4096001 bytes is refused. If statvfs fails the test is
  // skipped, and a full disk shows when writing.
  struct statvfs disque {};
  if (::statvfs(decompresseur_libzip::Encoder(transaction.Attente).constData(), &disque) == 0 &&
      uint64_t(element.Taille) > uint64_t(disque.f_bavail) * disque.f_frsize)
    Echouer(AIndex, DecompresseurLibzip_RS_PlaceInsuffisante().arg(racine), false);

  // The waiting name is the rank in Fichiers, so no name from the archive is used there. A failed
  // entry is not listed and its file is unlinked, so the next one can take the same number despite
  // O_EXCL.
  const QString attente = transaction.Attente + u'/' + QString::number(transaction.Fichiers.size());
  const QByteArray octets = decompresseur_libzip::Encoder(attente);
  const int descripteur = ::open(octets.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
  if (descripteur < 0) Echouer(AIndex, DecompresseurLibzip_RS_CreationImpossible().arg(cible, decompresseur_libzip::TexteErrno(errno)), false);
  // Closes the descriptor and removes the half-written file on the way out, unless Garder is set.
  // Declared after garde, it is destroyed before it, so the file goes before the hidden folder.
  struct TGardeFichier {
    int Descripteur;
    QByteArray Chemin;
    bool Garder = false;
    ~TGardeFichier() {
      if (Descripteur >= 0) ::close(Descripteur);
      if (!Garder) ::unlink(Chemin.constData());
    }
  } fichier{descripteur, octets};
  LireElement(AIndex, [&fichier](const char* AOctets, int64_t ATaille) {
    // One write may take fewer bytes than asked, or be interrupted by a signal, so the rest is
    // tried again.
    while (ATaille > 0) {
      const ssize_t ecrits = ::write(fichier.Descripteur, AOctets, std::size_t(ATaille));
      if (ecrits < 0 && errno == EINTR) continue;
      if (ecrits <= 0) return false;
      AOctets += ecrits;
      ATaille -= ecrits;
    }
    return true;
  });
  // The dates are set after the last write, which would have changed them. A failure to set them
  // does not stop the extraction.
  if (element.Date > 0) {
    const struct timespec dates[2] = {{element.Date, 0}, {element.Date, 0}};
    ::futimens(fichier.Descripteur, dates);
  }
  const int fermeture = ::close(fichier.Descripteur);
  // Cleared before a failure is reported, so that the guard does not close the same number a
  // second time.
  fichier.Descripteur = -1;
  if (fermeture != 0) Echouer(AIndex, decompresseur_libzip::TexteErrno(errno), false);
  fichier.Garder = true;
  transaction.Fichiers.push_back({racine, cible, attente, element.Date});

  if (implicite) {
    garde.Actif = false;
    ValiderExtraction();
  }
}

void TDecompresseurLibzip::ValiderExtraction() {
  if (!FTransaction) return;
  // The transaction leaves the object here: whatever the outcome, the extraction is over, and a
  // later AnnulerExtraction finds nothing to drop.
  std::unique_ptr<TTransaction> transaction = std::move(FTransaction);
  struct TMouvement {
    QString Cible;
    QString Ancien;  // where the file it replaced waits; empty when none
  };
  // faits and dossiers record what must be undone if a later file fails. A replaced file waits in
  // the hidden folder until all the files are in.
  std::vector<TMouvement> faits;
  std::vector<QString> dossiers;
  QString echec;
  QString raison;
  int rang = 0;
  for (const TTransaction::TFichier& fichier : transaction->Fichiers) {
    // Its folders, made from the destination down; nothing there may be a link.
    std::vector<QString> racines;
    raison = decompresseur_libzip::CreerDossiers(fichier.Racine, 0, true, racines);
    dossiers.insert(dossiers.end(), racines.begin(), racines.end());
    if (raison.isEmpty()) {
      // For "/base" (5 characters) and "/base/12/a.doc" the last slash is at 8, so "/base/12" is
      // made or checked. For "/base/a.doc" it is at 5, and no folder is needed below the
      // destination.
      const qsizetype finDossier = fichier.Cible.lastIndexOf(u'/');
      if (finDossier > fichier.Racine.size())
        raison = decompresseur_libzip::CreerDossiers(fichier.Cible.left(finDossier), fichier.Racine.size(), false, dossiers);
    }
    TMouvement mouvement{fichier.Cible, {}};
    const QByteArray cible = decompresseur_libzip::Encoder(fichier.Cible);
    struct stat etat {};
    // lstat sees a link as such, so a link found at the target is moved aside like a file and what
    // it points to is not touched.
    if (raison.isEmpty() && ::lstat(cible.constData(), &etat) == 0) {
      if (S_ISDIR(etat.st_mode)) {
        raison = DecompresseurLibzip_RS_CreationImpossible().arg(fichier.Cible, decompresseur_libzip::TexteErrno(EISDIR));
      } else {
        mouvement.Ancien = transaction->Attente + QStringLiteral("/ancien-") + QString::number(rang);
        if (::rename(cible.constData(), decompresseur_libzip::Encoder(mouvement.Ancien).constData()) != 0) raison = decompresseur_libzip::TexteErrno(errno);
      }
    }
    if (raison.isEmpty() && ::rename(decompresseur_libzip::Encoder(fichier.Attente).constData(), cible.constData()) != 0) {
      raison = decompresseur_libzip::TexteErrno(errno);
      // Another volume: a copy that reaches the disk, then the source goes.
      if (errno == EXDEV && DeplacerFichier(fichier.Attente, fichier.Cible)) raison.clear();
    }
    if (!raison.isEmpty()) {
      echec = fichier.Cible;
      // The replaced file, if it was moved aside, goes back.
      if (!mouvement.Ancien.isEmpty() && !TFile::Exists(fichier.Cible))
        ::rename(decompresseur_libzip::Encoder(mouvement.Ancien).constData(), cible.constData());
      break;
    }
    faits.push_back(std::move(mouvement));
    ++rang;
  }
  if (echec.isEmpty()) {
    // Removing the hidden folder drops the replaced files for good. Folders made for it that now
    // hold extracted files are not empty, so they stay.
    transaction->Abandonner();
    return;
  }
  // Every file moved in goes, every file it replaced comes back.
  for (auto it = faits.rbegin(); it != faits.rend(); ++it) {
    const QByteArray cible = decompresseur_libzip::Encoder(it->Cible);
    if (it->Ancien.isEmpty())
      ::unlink(cible.constData());
    else
      ::rename(decompresseur_libzip::Encoder(it->Ancien).constData(), cible.constData());
  }
  // The folders can be empty only now, and the hidden folder goes last because the replaced files
  // were waiting in it.
  decompresseur_libzip::SupprimerDossiersCrees(dossiers);
  transaction->Abandonner();
  throw EInOutError(DecompresseurLibzip_RS_DeplacementImpossible().arg(echec, raison));
}

KS_CLASSE_DEFINIE(EArchiveRefusee)
KS_CLASSE_DEFINIE(TDecompresseurLibzip)

bool PremierElementZipParExtension(const QString& AFichier, const QString& AExtension, TypeElementZip& AElement) {
  // Looks through the directory in its own order and decompresses nothing. AExtension is compared
  // as a plain ending, so without its dot "ksb" would also take "xksb". AElement is left as it was
  // when the answer is False.
  int erreur = 0;
  zip* archive = ::zip_open(QFile::encodeName(AFichier).constData(), ZIP_RDONLY, &erreur);
  if (!archive) return false;
  bool trouve = false;
  // Entries past the limit are not looked at, and the archive is not refused for having them.
  const zip_int64_t nombre = std::min<zip_int64_t>(zip_get_num_entries(archive, 0), cMaxElementsArchive);
  for (zip_int64_t i = 0; i < nombre && !trouve; ++i) {
    zip_stat_t etat;
    zip_stat_init(&etat);
    if (zip_stat_index(archive, zip_uint64_t(i), 0, &etat) != 0 || !(etat.valid & ZIP_STAT_NAME)) continue;
    const QString nom = QString::fromUtf8(etat.name);
    if (nom.endsWith(u'/') || !nom.endsWith(AExtension, Qt::CaseInsensitive)) continue;
    AElement.Nom = nom;
    AElement.Taille = (etat.valid & ZIP_STAT_SIZE) ? int64_t(etat.size) : 0;
    AElement.Date = (etat.valid & ZIP_STAT_MTIME) ? int64_t(etat.mtime) : 0;
    AElement.EstRepertoire = false;
    AElement.Marque = false;
    trouve = true;
  }
  zip_discard(archive);
  return trouve;
}

}  // namespace ks
