/*
 * Opens a finished PDF from memory, sets who produced and wrote it, and returns a rewritten copy,
 * encrypted on request. The caller's bytes are only read: the document is edited as objects in
 * pdf, and the result takes shape when the writer runs, so the edits and all the writer's settings
 * must come before write().
 */
#include "impression/moteur/PassePDF.h"

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>

namespace ks {

QByteArray PasserPDF(const QByteArray& APdf, const TParametresPassePDF& AParametres) {
  QPDF pdf;
  pdf.processMemoryFile("rapport.pdf", APdf.constData(), size_t(APdf.size()));
  QPDFObjectHandle trailer = pdf.getTrailer();
  QPDFObjectHandle info = trailer.getKey("/Info");
  // The source may have no Info dictionary; the new one is made an indirect object because the PDF
  // format wants the trailer to refer to it that way.
  if (!info.isDictionary()) {
    info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", info);
  }
  info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(AParametres.Producteur));
  info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(AParametres.Auteur));
  // The XMP packet names the library that drew the pages.
  pdf.getRoot().removeKey("/Metadata");

  QPDFWriter ecrivain(pdf);
  ecrivain.setOutputMemory();
  // The streams as Qt compressed them: neither decoded nor compressed again
  // (encryption takes them as they are).
  ecrivain.setDecodeLevel(qpdf_dl_none);
  ecrivain.setCompressStreams(false);
  if (AParametres.Chiffrer) {
    // The refusal to print wins: with Imprimer false, ImpressionBasseQualite changes nothing.
    const qpdf_r3_print_e impression = !AParametres.Imprimer                ? qpdf_r3p_none
                                       : AParametres.ImpressionBasseQualite ? qpdf_r3p_low
                                                                            : qpdf_r3p_full;
    ecrivain.setR6EncryptionParameters(AParametres.MotDePasseUtilisateur.c_str(),
                                       AParametres.MotDePasseProprietaire.c_str(), AParametres.Accessibilite,
                                       AParametres.Copier, AParametres.Assembler, AParametres.Annoter,
                                       AParametres.RemplirFormulaires, AParametres.Modifier, impression, true);
  }
  ecrivain.write();
  // The buffer can be fetched only after write(). sortie keeps it alive while QByteArray copies
  // the bytes.
  const std::shared_ptr<Buffer> sortie = ecrivain.getBufferSharedPointer();
  return QByteArray(reinterpret_cast<const char*>(sortie->getBuffer()), qsizetype(sortie->getSize()));
}

}  // namespace ks
