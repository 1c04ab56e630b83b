// Fuzz target of the paths the attached documents and the import reports
// give the files named by clients and imports: a resource Ident (4 bytes,
// little-endian) and a name in. A bare name gives a path that resolves
// under the kind's root, in the resource's sub-folder or as "<name>.xml";
// any other name is refused by both, and nothing else is raised.
#include <QtEndian>
#include <cstring>

#include "core/system/CheminsSousRacine.h"
#include "core/testing/Fuzz.h"
#include "model/tables/TableCP_RapportDImport.h"
#include "model/tables/TableKS_DocumentJoint.h"

KS_FUZZ(CheminsDocuments) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  const uint32_t ident = octets.size() >= 4 ? qFromLittleEndian<uint32_t>(octets.constData()) : 0;
  const QString nom = QString::fromUtf8(octets.mid(4));
  const QString racine = QStringLiteral("/racine/DocumentJoint");
  const bool simple = EstNomFichierSimple(nom);

  QString document;
  bool documentRefuse = false;
  try {
    document = TXiDocumentJoint_Base::CheminRelatifDocumentJoint(ident, nom);
  } catch (const ENomFichierRefuse&) {
    documentRefuse = true;
  }
  QString rapport;
  bool rapportRefuse = false;
  try {
    rapport = TXiRapportDImport_Base::CheminRelatifDuFichier(nom);
  } catch (const ENomFichierRefuse&) {
    rapportRefuse = true;
  }
  KS_FUZZ_VERIFIER(documentRefuse == !simple && rapportRefuse == !simple);
  if (!simple) return;

  QString chemin;
  KS_FUZZ_VERIFIER(document == QString::number(ident) + u'\\' + nom);
  KS_FUZZ_VERIFIER(ResoudreSousRacine(racine, document, chemin));
  KS_FUZZ_VERIFIER(chemin == racine + u'/' + QString::number(ident) + u'/' + nom);
  KS_FUZZ_VERIFIER(rapport == nom + QStringLiteral(".xml"));
  KS_FUZZ_VERIFIER(ResoudreSousRacine(racine, rapport, chemin) && chemin == racine + u'/' + rapport);
}

KS_FUZZ_GRAINES(CheminsDocuments) {
  for (const char* nom : {"cours.pdf", "..", "..\\..\\etc\\passwd", "C:\\x", "\\\\hote\\p", "a/b", "", "rapport 12"}) {
    QByteArray graine("\x25\x00\x00\x00", 4);
    graine.append(nom, qsizetype(std::strlen(nom)));
    Graines.append(graine);
  }
}
