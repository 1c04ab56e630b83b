/*
 * Replaces the held formatter when the file name changes, FFormateur alone telling whether a file
 * is open.
 */
#include "core/serialisation/CacheFormateurFichierTexte.h"

#include <memory>

#include "core/objects/Exception.h"
#include "core/serialisation/FormateurTexte.h"
#include "core/system/FluxFichier.h"

namespace ks {

TCacheFormateurFichierTexte::TCacheFormateurFichierTexte(const QString& AEntete) : FEntete(AEntete) {}

TCacheFormateurFichierTexte::~TCacheFormateurFichierTexte() = default;

// After a failed opening FNomFichier still holds the old name, so the formatter is tested first.
QString TCacheFormateurFichierTexte::NomFichier() const { return FFormateur ? FNomFichier : QString(); }

IFormatter* TCacheFormateurFichierTexte::GetFormateur(const QString& ANomFichier) {
  if (!FFormateur || ANomFichier != FNomFichier) {
    FFormateur.reset();
    // Created when missing in the same step as the opening: a file another
    // journal makes meanwhile is kept.
    auto flux = std::make_unique<TFileStream>(ANomFichier, TypeOuvertureFichier::ofOuvertureOuCreation,
                                              TypePartageFichier::pfRefusEcriture);
    // Seek answers the new position, negative on failure. The unique_ptr still owns the stream
    // here, so the throw closes the file.
    if (flux->Seek(0, TSeekOrigin::soEnd) < 0) throw EFileStreamError(Exception_RS_ErreurEcritureFlux(), 0);
    FFormateur = NouveauDetenu<TFormateurTexte>(TypeEncodageFormateur::UTF8, QStringLiteral("  "), FEntete, true,
                                                flux.release());
    // Set last, once the formatter exists.
    FNomFichier = ANomFichier;
  }
  return FFormateur.get();
}

}  // namespace ks
