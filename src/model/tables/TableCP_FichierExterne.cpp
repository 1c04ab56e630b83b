/*
 * Finds the disk file behind a table row, loads it and checks it against the size and digest the
 * row holds. Paths start from the row's kind: the configuration gives the kind's root folder, and
 * CheminComplet resolves the stored relative path under it. Loading and checking share the helpers
 * ChargerContenu and MemeEmpreinte; ChargerFichier raises when they fail, while
 * VerifierFichierPhysique turns the failure into an answer. The folder methods all depend on the
 * one kept configuration, which InitialiserConfiguration replaces.
 */
#include "model/tables/TableCP_FichierExterne.h"

#include <algorithm>
#include <memory>
#include <new>

#include "core/system/CheminsSousRacine.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Hachage.h"
#include "core/system/Hexa.h"
#include "model/conteneurs/Associations.h"
#include "model/objets/FluxSerialisable.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeFichierExterne, Ident, Genre, CheminRelatif, Taille, Checksum)

QString TInfosGenreFichierExterne::RepertoireRacine() const {
  return TPath::Make(FRepertoireRacinePrincipal, FSousRepertoireGenre);
}

const TSchemaTable& TXiFichierExterne_Base::Schema() {
  // Built once, on the first call. IndexGenreChemin takes this index by its position, 0. Genre
  // comes first in it so that IdentsParGenre can search on the kind alone and get the paths in
  // order.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiFichierExterne"),
      .Index = {IndexUnique({"Genre", "CheminRelatif"})},
  };
  return schema;
}

namespace fichiers_externes {

using enum TypeCompteRenduActionFichierExterne;

// The file AChemin of ATaille bytes whole in AFlux (position 0), read in place;
// the size on disk is compared with ATaille before anything is read.
void ChargerContenu(const QString& AChemin, int64_t ATaille, TMemoryStream& AFlux) {
  // Declared outside the try so that the stream stays open for the reads below; it is released on
  // every way out, a raise included.
  std::unique_ptr<TFileStream> fichier;
  try {
    fichier = std::make_unique<TFileStream>(AChemin, TypeOuvertureFichier::ofLecture,
                                            TypePartageFichier::pfRefusEcriture);
  } catch (const EFOpenError&) {
    // On this system a file "used by another process" is one that is there
    // but cannot be opened (sharing refused, no right to read, a folder).
    TResultatFichierExterne::Lever(TPath::Exists(AChemin) ? CRFEX_FichierVerrouille : CRFEX_FichierInexistant);
  }
  const int64_t taille = fichier->Size();
  // Tested before the comparison, so that a size that cannot be had counts as a copy failure and
  // not as a mismatch with the row.
  if (taille < 0) TResultatFichierExterne::Lever(CRFEX_ErreurCopieFlux);
  if (taille != ATaille) TResultatFichierExterne::Lever(CRFEX_FichierDesynchroniseBase);
  AFlux.SetSize(taille);
  uint8_t* memoire = AFlux.MemoireModifiable();
  // The count is passed as 32 bits, so each request is capped at 1 << 30 bytes: a file of 2.5 GiB
  // asks for 1 GiB, 1 GiB, then 0.5 GiB if each read is full. A partial read goes round again from
  // lus. An empty file skips the loop.
  for (int64_t lus = 0; lus < taille;) {
    const int32_t n = fichier->Read(memoire + lus, int32_t(std::min<int64_t>(taille - lus, 1 << 30)));
    // A read that brings nothing must raise, or the loop would never end.
    if (n <= 0) TResultatFichierExterne::Lever(CRFEX_ErreurCopieFlux);
    lus += n;
  }
  AFlux.SetPosition(0);
}

// Whether the digest of AFlux's bytes is AChecksum, case ignored.
bool MemeEmpreinte(TMemoryStream& AFlux, const QString& AChecksum) {
  // Hashes the whole buffer, whatever the stream's position. MD5 gives 32 hexadecimal digits, so
  // an empty AChecksum never matches.
  const QString empreinte = OctetsEnHexa(HacherMD5Tampon(AFlux.Memory(), AFlux.Size()));
  return empreinte.compare(AChecksum, Qt::CaseInsensitive) == 0;
}

}  // namespace fichiers_externes

IConfigurationFichierExterne* TXiFichierExterne::Configuration() {
  // Initialiser is not called here; InitialiserConfiguration does that. If the instantiator gives
  // nothing, the next call asks it again. The pointer returned is borrowed from FConfiguration.
  if (!FConfiguration && FInstanciateurConfiguration) FConfiguration = FInstanciateurConfiguration->CreerConfiguration();
  return FConfiguration.get();
}

void TXiFichierExterne::InitialiserConfiguration(const QString& ANomBase) {
  // Dropped first, otherwise Configuration() would hand back the old one. Pointers taken from the
  // old configuration, such as a result of GenresFichiers, must not be used after this.
  FConfiguration = nullptr;
  if (IConfigurationFichierExterne* configuration = Configuration()) configuration->Initialiser(ANomBase);
}

TAssociationCardinalObjet* TXiFichierExterne::GenresFichiers() {
  IConfigurationFichierExterne* configuration = Configuration();
  return configuration ? configuration->Genres() : nullptr;
}

void TXiFichierExterne::RepertoireTransaction(QString& ARepertoire) {
  ARepertoire.clear();
  if (IConfigurationFichierExterne* configuration = Configuration()) configuration->RepertoireTransaction(ARepertoire);
}

TInfosGenreFichierExterne* TXiFichierExterne::InfosGenre(uint32_t AGenre) {
  IConfigurationFichierExterne* configuration = Configuration();
  return configuration ? configuration->InfosGenre(AGenre) : nullptr;
}

void TXiFichierExterne::RepertoireRacineDuGenre(uint32_t AGenre, QString& ARepertoire) {
  const TInfosGenreFichierExterne* infos = InfosGenre(AGenre);
  ARepertoire = infos ? infos->RepertoireRacine() : QString();
}

void TXiFichierExterne::SousRepertoireDuGenre(uint32_t AGenre, QString& ARepertoire) {
  const TInfosGenreFichierExterne* infos = InfosGenre(AGenre);
  ARepertoire = infos ? infos->SousRepertoireGenre() : QString();
}

void TXiFichierExterne::RepertoireRacinePrincipalDuGenre(uint32_t AGenre, QString& ARepertoire) {
  const TInfosGenreFichierExterne* infos = InfosGenre(AGenre);
  ARepertoire = infos ? infos->RepertoireRacinePrincipal() : QString();
}

void TXiFichierExterne::NomFichier(uint32_t ANumero, QString& ANom) {
  const QString chemin = ChampDe(ANumero, &TypeFichierExterne::CheminRelatif);
  // Walks back from the end to just after the last separator. For "2024\note.pdf", 13 characters,
  // i stops at 5 and mid(5) gives "note.pdf". Without a separator i reaches 0 and the whole text
  // is kept; a trailing separator gives an empty name.
  qsizetype i = chemin.size();
  while (i > 0 && chemin[i - 1] != u'\\' && chemin[i - 1] != u'/' && chemin[i - 1] != u':') --i;
  ANom = chemin.mid(i);
}

void TXiFichierExterne::CheminComplet(uint32_t ANumero, bool AAvecPrefixeEtendu, QString& AChemin) {
  (void)AAvecPrefixeEtendu;
  // Cleared first so that a missing row leaves an empty path and not the caller's earlier text.
  AChemin.clear();
  const auto* fichier = static_cast<const TypeFichierExterne*>(GetDonneesArticle(ANumero));
  if (!fichier) return;
  QString racine;
  RepertoireRacineDuGenre(fichier->Genre, racine);
  ResoudreSousRacine(racine, fichier->CheminRelatif, AChemin);
}

void TXiFichierExterne::CheminRelatifDuFichier(uint32_t ANumero, bool AAvecSousRepertoire, QString& AChemin) {
  AChemin.clear();
  const auto* fichier = static_cast<const TypeFichierExterne*>(GetDonneesArticle(ANumero));
  if (!fichier) return;
  QString sousRepertoire;
  if (AAvecSousRepertoire) SousRepertoireDuGenre(fichier->Genre, sousRepertoire);
  // Sub-folder "Lettres" and path "a.rtf" give "Lettres\a.rtf". This only joins stored text; the
  // path for opening the file comes from CheminComplet.
  AChemin = sousRepertoire.isEmpty() ? fichier->CheminRelatif : sousRepertoire + u'\\' + fichier->CheminRelatif;
}

bool TXiFichierExterne::CheminRelatifDepuisRacine(const QString& AChemin, const QString& ARacine, QString& ARelatif) {
  return CheminRelatifSousRacine(AChemin, ARacine, ARelatif);
}

bool TXiFichierExterne::FichierAMettreAJour(uint32_t ANumero, const TypeFichierExterne& ADescription) {
  const auto* fichier = static_cast<const TypeFichierExterne*>(GetDonneesArticle(ANumero));
  if (!fichier) return true;
  // Equality is tested first, so an unchanged description never asks for a write. Against a row of
  // 120 bytes, a description of 130 bytes with a digest answers true, and one of 0 bytes answers
  // false.
  if (ADescription.Taille == fichier->Taille && ADescription.Checksum == fichier->Checksum) return false;
  return ADescription.Taille > 0 && !ADescription.Checksum.isEmpty();
}

Ptr<TFluxSerialisable> TXiFichierExterne::ChargerFichier(uint32_t ANumero) {
  using enum TypeCompteRenduActionFichierExterne;
  try {
    const auto* fichier = static_cast<const TypeFichierExterne*>(GetDonneesArticle(ANumero));
    if (!fichier) TResultatFichierExterne::Lever(CRFEX_ArticleInexistant);
    // A copy of the row, so that the later steps do not depend on a pointer into the table.
    const TypeFichierExterne ligne = *fichier;
    QString chemin;
    CheminComplet(ANumero, true, chemin);
    // No root for the kind, or a stored path that would leave it: never opened.
    if (chemin.isEmpty()) TResultatFichierExterne::Lever(CRFEX_FichierInexistant, ligne.CheminRelatif);
    // Freed by its last reference when a step below raises.
    Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>(true);
    fichiers_externes::ChargerContenu(chemin, ligne.Taille, flux->Flux());
    if (!fichiers_externes::MemeEmpreinte(flux->Flux(), ligne.Checksum))
      TResultatFichierExterne::Lever(CRFEX_FichierDesynchroniseBase);
    return flux;
  } catch (const EResultat& e) {
    // A failure that already carries a file result goes out unchanged, with its precise code. The
    // other exceptions caught here fall through to the last line.
    if (Supports<IResultatFichierExterne>(e.ResultatPorte())) throw;
  } catch (const Exception&) {
  } catch (const std::bad_alloc&) {
  }
  // Reached only after a caught exception. It stands outside the try so that its own raise is not
  // caught by the handlers above.
  TResultatFichierExterne::Lever(CRFEX_ErreurIndetermine);
}

bool TXiFichierExterne::VerifierFichierPhysique(uint32_t ANumero, bool& AValide) {
  AValide = false;
  const auto* fichier = static_cast<const TypeFichierExterne*>(GetDonneesArticle(ANumero));
  QString chemin;
  CheminComplet(ANumero, true, chemin);
  // An empty path has several causes, told apart here by asking for the root again. A missing row
  // or a kind without root goes on to the plain answer "not valid".
  if (fichier && chemin.isEmpty()) {
    QString racine;
    RepertoireRacineDuGenre(fichier->Genre, racine);
    // A stored path that would leave its root is a failure, not a missing file.
    if (!racine.isEmpty()) return false;
  }
  // Provisional: the file's presence is enough for now, and the size and digest below can still
  // withdraw it.
  AValide = !chemin.isEmpty() && TFile::Exists(chemin);
  if (!AValide) return true;
  try {
    const TypeFichierExterne ligne = Lire(ANumero);
    TMemoryStream contenu;
    fichiers_externes::ChargerContenu(chemin, ligne.Taille, contenu);
    if (!fichiers_externes::MemeEmpreinte(contenu, ligne.Checksum)) AValide = false;
    return true;
  } catch (const EResultat& e) {
    // A size that differs is known before the file is read: not valid.
    const Ptr<IResultatFichierExterne> resultat = Supports<IResultatFichierExterne>(e.ResultatPorte());
    // Only a mismatch is a verdict on the file. Other failures, such as a locked file or a short
    // read, mean that the check could not be made.
    if (resultat && resultat->GetCode() == TypeCompteRenduActionFichierExterne::CRFEX_FichierDesynchroniseBase) {
      AValide = false;
      return true;
    }
    return false;
  } catch (const Exception&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeFichierExterne)

KS_CLASSE_DEFINIE(TInfosGenreFichierExterne)
KS_CLASSE_DEFINIE(TInstanciateurConfigurationFichierExterne)

}  // namespace ks
