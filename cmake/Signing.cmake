# Authenticode signatures, SHA-256, on every program and library the build
# ships. The certificate and its key are the PEM files that the environment
# variables KL_SIGNING_CERT and KL_SIGNING_KEY name; without them a test
# certificate is made in the build tree, so that signing is always done
# and checked. A time-stamp server is asked only when KL_SIGNING_TIMESTAMP_URL
# names one.
find_program(KL_OSSLSIGNCODE osslsigncode REQUIRED)
find_program(KL_OPENSSL openssl REQUIRED)

if(DEFINED ENV{KL_SIGNING_CERT} AND DEFINED ENV{KL_SIGNING_KEY})
  set(KL_SIGNING_CERT $ENV{KL_SIGNING_CERT})
  set(KL_SIGNING_KEY $ENV{KL_SIGNING_KEY})
else()
  set(KL_SIGNING_CERT ${CMAKE_BINARY_DIR}/signing/test-certificate.pem)
  set(KL_SIGNING_KEY ${CMAKE_BINARY_DIR}/signing/test-key.pem)
  add_custom_command(OUTPUT ${KL_SIGNING_CERT} ${KL_SIGNING_KEY}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/signing
    COMMAND ${KL_OPENSSL} req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Mirel Association (test)"
            -addext extendedKeyUsage=codeSigning -keyout ${KL_SIGNING_KEY} -out ${KL_SIGNING_CERT}
    COMMENT "Test certificate for signing"
    VERBATIM)
endif()
set(KL_SIGNING_TIMESTAMP_URL "$ENV{KL_SIGNING_TIMESTAMP_URL}")

# Writes `destination`: the file `source` (generator expressions allowed),
# signed; with STRIPPED, without its symbol table (the build tree keeps the
# program whole). The other arguments name what `source` comes from.
function(kl_signed_copy source destination)
  cmake_parse_arguments(PARSE_ARGV 2 copy "STRIPPED" "" "")
  set(timestamp)
  if(KL_SIGNING_TIMESTAMP_URL)
    set(timestamp -ts ${KL_SIGNING_TIMESTAMP_URL})
  endif()
  set(unsigned ${source})
  set(strip)
  if(copy_STRIPPED)
    # Beside the build's other files, not in the folder of the copy.
    string(MAKE_C_IDENTIFIER ${destination} name)
    set(unsigned ${CMAKE_CURRENT_BINARY_DIR}/${name}.stripped)
    set(strip COMMAND ${CMAKE_STRIP} --strip-all -o ${unsigned} ${source})
  endif()
  add_custom_command(OUTPUT ${destination}
    COMMAND ${CMAKE_COMMAND} -E remove -f ${destination}
    ${strip}
    COMMAND ${KL_OSSLSIGNCODE} sign -certs ${KL_SIGNING_CERT} -key ${KL_SIGNING_KEY} -h sha256 -n Koralink
            ${timestamp} -in ${unsigned} -out ${destination}
    DEPENDS ${copy_UNPARSED_ARGUMENTS} ${KL_SIGNING_CERT}
    COMMENT "Signed: ${destination}"
    VERBATIM)
endfunction()
